/*
 * Describes the purchase order query as data and hands it to QueryWindow, which does the work.
 * Orders from buy1_name fill a list, an update then corrects their amounts from buy1_all, and the
 * total box and the printed list read that same list. The column keys tie these parts together, so
 * renaming money1, for example, means changing the list, fill, update, total and print entries
 * alike.
 */
#include "buy1_cx.h"

using namespace documents;

Tbuy1_cxForm* buy1_cxForm = nullptr;

// Built once, at the first call, and kept for the life of the program, so the reference stays
// valid. Being static, it can be called before the window's base is constructed.
const QueryKind& Tbuy1_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k;
        k.key = QStringLiteral("buy1_cx");
        k.caption = QStringLiteral("采购单据查询");
        // Returning from the list print's preview keeps dates, filters and list.
        k.afterPreview = AfterPreview::Stays;
        // The same tables that buy1Kind() stores into; a renamed table has to change in both
        // places.
        k.searchTable = QStringLiteral("buy1_name");
        k.listTemplate = QStringLiteral("buy1_cx");
        k.listColumns = {{"Date1", "日期"},   {"Code", "单号"},       {"Store", "仓库", false},
                         {"gfmc", "供应商"},  {"money1", "金额"},     {"status", "订单状况"},
                         {"Department", "部门"}, {"Name1", "经手人"}};
        // Orders record no warehouse.
        k.fill = {{"Date1", "h.date1"},   {"Code", "h.code"},     {"Store", "''"},
                  {"gfmc", "{partner}"},  {"money1", "h.all_money"}, {"status", "h.status"},
                  {"Department", "h.department"}, {"Name1", "h.name1"}};
        k.statusFilter = true;
        k.personRule = PersonRule::PersonOnly;
        k.linesTemplate = QStringLiteral("in1");
        k.linesShown = LinesShown::OnListEnter;
        k.lineTable = QStringLiteral("buy1_all");
        // Wz_name, Wz_type and Wz_unit appear in the grid but not here: order lines store only the
        // article's code.
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "tax_money",
                                    "all_money", "remark"};
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "商品规格"},
                      {"Wz_unit", "计量单位"}, {"Wz_num", "数量"},      {"Wz_price", "价格"},
                      {"wz_money", "金额"},    {"Tax_rate", "税率"},    {"tax_money", "税款"},
                      {"all_money", "小计"},   {"Remark", "备注"},      {"Code", "单号"}};
        // An order with lines lists the sum of its lines.
        k.afterFill = {QStringLiteral("update {list} set money1 = g.m from (select l.code, sum(l.all_money) as m from "
                                      "buy1_all l where l.code in (select code from {list}) group by l.code) g "
                                      "where g.code = {list}.code")};
        k.noMatch = QStringLiteral("没有符合条件的数据");
        // Adds up the corrected column: an order with 100 in its header and lines of 60 and 50
        // counts as 110, while one without lines keeps its header amount.
        k.totals = {{"All_MoneyEdit", "合计金额", "money1", false, QueryTotal::Cents}};
        k.totalsOnlyWhenFound = true;
        PrintLayout p;
        p.formName = QStringLiteral("Tbuy1_cxprintForm");
        // Copied, so the caption must be set on k before this point.
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}采购订货单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}},
                       {{"采购状况:{status}"}, {"进货单位：{partner}"}, {"业务员：{person}"}}};
        // Six of the eight list columns are printed, without Store and Department. The widths add
        // up to 190, as in the order's own print, so widening one means narrowing another to keep
        // that sum.
        p.columns = {{"单据号", "Code", 30, documents::ColumnText::Code},
                     {"进货单位", "gfmc", 50, documents::ColumnText::Name},
                     {"金额", "money1", 30, documents::ColumnText::Figure},
                     {"日期", "Date1", 28, documents::ColumnText::Code},
                     {"采购状况", "status", 26, documents::ColumnText::Name},
                     {"经手人", "Name1", 26, documents::ColumnText::Name}};
        p.summaryRows = {{{"订购金额合计 :￥{total}元"}}, {{"订购金额合计(大写) :{words}"}}, {{"打印日期：{today}"}}};
        // Takes a copy of p; later changes to p would not reach the query.
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tbuy1_cxForm::Tbuy1_cxForm(QWidget* parent) : QueryWindow(description(), parent)
{
    // The name must match the entry in k.totals. The pointer is unset until the base constructor
    // has returned.
    All_MoneyEdit = total(QStringLiteral("All_MoneyEdit"));
}
