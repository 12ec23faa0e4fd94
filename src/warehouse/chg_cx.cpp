/*
 * Defines the transfer query as data for the shared QueryWindow, which the constructor gives the
 * one static QueryKind built by description(). It starts from the common store query and replaces
 * what assumes a single warehouse: the list columns, the store filter and the print. The list's
 * values are taken from the stored headers.
 */
#include "chg_cx.h"

#include "storequery.h"

using namespace documents;

Tchg_cxForm* chg_cxForm = nullptr;

const QueryKind& Tchg_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k = warehouse::storeQuery(QStringLiteral("chg"), QStringLiteral("转仓单据查询"), QStringLiteral("chg1"));
        k.linesShown = LinesShown::OnListEnter;
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        // The department is carried too, for the print's 部门 column.
        k.listColumns = {{"Date1", "日期"},         {"Code", "单号"},         {"In_store", "转入仓库"},
                         {"Out_store", "转出仓库"}, {"Name1", "经手人"}, {"Department", "部门", false}};
        // Names the same six columns as listColumns but in another order, so entries pair up by
        // name, not position. A column added to the list needs its source here too.
        k.fill = {{"Code", "h.code"},   {"Date1", "h.date1"},         {"In_store", "h.in_store"},
                  {"Name1", "h.name1"}, {"Out_store", "h.out_store"}, {"Department", "h.department"}};
        // A transfer has two warehouses, so the single filter gives way to two, each with its own
        // tick box and column.
        k.storeFilter = false;
        k.moreStores = {{"out_ckCheckBox", "转出仓库", "out_ckBox", "out_store"},
                        {"in_ckCheckBox", "转入仓库", "in_ckBox", "in_store"}};
        // 部门 ticked filters by the handler; the department only narrows his list.
        k.personRule = PersonRule::PersonOnly;
        k.personCheckLabel.clear();
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"}, {"Wz_unit", "计量单位"},
                      {"Wz_num", "数量"},      {"Remark", "备注"},       {"Code", "单号"}};
        PrintLayout p = warehouse::storeQueryPrint(
            QStringLiteral("Tchg_cxprintForm"), QStringLiteral("转仓单查询列表"), QStringLiteral("转仓单据查询列表"),
            {{"转出仓库:{out_store}"}, {"转入仓库:{in_store}"}, {"部门：{department}"}, {"经手人：{person}"}});
        // Assigned, not appended, so these replace any columns the common layout brings. The
        // widths add up to 190, as in the transfer document's print; widening one column means
        // narrowing another to keep that sum.
        p.columns = {{"日期", "Date1", 28, documents::ColumnText::Code},
                     {"单据号", "Code", 36, documents::ColumnText::Code},
                     {"转出仓库", "Out_store", 34, documents::ColumnText::Name},
                     {"转入仓库", "In_store", 34, documents::ColumnText::Name},
                     {"部          门", "Department", 30, documents::ColumnText::Name},
                     {"经手人", "Name1", 28, documents::ColumnText::Name}};
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tchg_cxForm::Tchg_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
