/*
 * Describes the requisition query as data: the common warehouse query for the key "out" is taken,
 * its lines part gains price and money, and its labels, grid and list print are set. The window
 * passes this description to QueryWindow and adds no behaviour of its own.
 */
#include "out_cx.h"

#include "storequery.h"

using namespace documents;

Tout_cxForm* out_cxForm = nullptr;

const QueryKind& Tout_cxForm::description()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for any window made from it.
    static const QueryKind kind = [] {
        QueryKind k = warehouse::storeQuery(QStringLiteral("out"), QStringLiteral("领料单据查询"), QStringLiteral("out1"));
        k.linesShown = LinesShown::OnListEnter;
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.departmentLabel = QStringLiteral("领料部门");
        k.personCheckLabel = QStringLiteral("领料人");
        // Appended to the number, article, quantity and remark columns that storeQuery set;
        // assigning here would lose those.
        k.lineColumns << QStringLiteral("wz_price") << QStringLiteral("wz_money");
        k.lineDecimals = {{QStringLiteral("wz_price"), 3}, {QStringLiteral("wz_money"), 2}};
        k.lineGrid = {{"Code", "单号"},     {"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_num", "数量"},     {"Wz_price", "均价"},     {"Wz_money", "金额"},
                      {"Remark", "备注"},     {"All_num", "数量合计"}};
        k.prints = {warehouse::storeQueryPrint(QStringLiteral("Tout_cxprintForm"), QStringLiteral("领料单查询列表"),
                                               QStringLiteral("领料单据查询"),
                                               {{"领料仓库:{store}"}, {"领料部门：{department}"}, {"经手人：{person}"}})};
        // Needs the assignment above, which puts the one entry into the list.
        k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        k.prints[0].pageCaption = documents::PageCaption::Spaced;
        return k;
    }();
    return kind;
}

Tout_cxForm::Tout_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
