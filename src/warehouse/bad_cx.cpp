/*
 * Describes the query over scrap documents as data for the general QueryWindow:
 * warehouse::storeQuery supplies the common part, and only the differences in grid, line display
 * and printing are set here.
 */
#include "bad_cx.h"

#include "storequery.h"

using namespace documents;

Tbad_cxForm* bad_cxForm = nullptr;

const QueryKind& Tbad_cxForm::description()
{
    // Built once and kept for the program's lifetime, because the constructor passes it on by
    // reference.
    static const QueryKind kind = [] {
        QueryKind k = warehouse::storeQuery(QStringLiteral("bad"), QStringLiteral("报废单据查询"), QStringLiteral("bad1"));
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"}, {"Wz_unit", "计量单位"},
                      {"Wz_num", "数量"},      {"Remark", "备注"},       {"All_num", "总数"},       {"Code", "单号"}};
        // The lines follow a click only.
        k.linesShown = LinesShown::OnClick;
        k.prints = {warehouse::storeQueryPrint(QStringLiteral("Tbad_cxprintForm"), QStringLiteral("报废单查询列表"),
                                               QStringLiteral("报废单据查询"),
                                               {{"仓库:{store}"}, {"部门：{department}"}, {"经手人：{person}"}})};
        // Adjusts the single print assigned just above; index 0 exists only after that assignment,
        // so the order matters.
        k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        k.prints[0].pageCaption = documents::PageCaption::Spaced;
        return k;
    }();
    return kind;
}

Tbad_cxForm::Tbad_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
