/*
 * Describes the sales order query as data and leaves the work to documents::QueryWindow.
 * description() starts from the shared customer query and adds tables, filters, columns, the total
 * and one print. The constructor passes that to the base, then fetches the total box by name.
 */
#include "reshow_cx.h"

#include "customer.h"

using namespace documents;

Treshow_cxForm* reshow_cxForm = nullptr;

// Static, so the constructor can pass it to the base before the window exists. The kind is built
// at the first call and shared from then on.
const QueryKind& Treshow_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k = sales::customerQuery();
        k.key = QStringLiteral("reshow_cx");
        k.caption = QStringLiteral("销售订单据查询");
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.searchTable = QStringLiteral("reshow_name");
        k.listTemplate = QStringLiteral("reshow_cx");
        // Money1 is named again in the fill, the update after it, the total and the print, so a
        // rename must reach all of them.
        k.listColumns = {{"Date1", "日期"}, {"Code", "单号"}, {"Xfmc", "客户"}, {"Money1", "金额"},
                         {"Name1", "经手人"}, {"status", "订单状况"}};
        // Money1 starts as the header's own amount, and the update below replaces it where lines
        // exist. A header of 100 with lines of 30 and 40 lists 70; an order without lines has no
        // group to join and keeps 100.
        k.fill = {{"Code", "h.code"}, {"Date1", "h.date1"}, {"Xfmc", "{partner}"}, {"Name1", "h.name1"},
                  {"Money1", "h.wz_money"}, {"status", "h.status"}};
        k.storeFilter = false;
        k.statusFilter = true;
        k.statusLabel = QStringLiteral("订单状况");
        // An order with lines lists the sum of its lines.
        k.afterFill = {QStringLiteral("update {list} set money1 = g.m from (select l.code, sum(l.wz_money) as m from "
                                      "reshow_all l where l.code in (select code from {list}) group by l.code) g "
                                      "where g.code = {list}.code")};
        k.personRule = PersonRule::PersonOnly;
        k.linesTemplate = QStringLiteral("reshow1");
        k.linesShown = LinesShown::OnListEnter;
        k.lineTable = QStringLiteral("reshow_all");
        // The grid below also shows Wz_name, Wz_type and Wz_unit, which are not among these
        // columns of reshow_all.
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "rate", "remark"};
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_price", "价格"},    {"Wz_num", "数量"},
                      {"Rate", "折扣(%)"},     {"wz_money", "金额"},    {"Remark", "备注"}};
        k.noMatch = QStringLiteral("没有符合条件的数据");
        // The constructor asks for this box by the same name, so the two must match.
        k.totals = {{"All_MoneyEdit", "合计金额", "Money1", false, QueryTotal::Cents}};
        PrintLayout p;
        p.formName = QStringLiteral("Treshow_cxprintForm");
        // Copied from the kind, so the caption has to be set before this line.
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}销售订单单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}, {"订单状况:{status}"}},
                       {{"客户：{partner}"}, {"业务员：{person}"}}};
        p.columns = {{"单据号", "Code", 30, documents::ColumnText::Code},
                     {"客户名称", "Xfmc", 50, documents::ColumnText::Name},
                     {"日期", "Date1", 28, documents::ColumnText::Code},
                     {"销售实洋", "Money1", 30, documents::ColumnText::Figure},
                     {"订单状况", "status", 26, documents::ColumnText::Name},
                     {"业务员", "Name1", 26, documents::ColumnText::Name}};
        p.summaryRows = {{{"销售金额合计 :￥{total}元"}}, {{"销售金额合计(大写) :{words}"}},
                         {{"打印日期：{today}"}, {"{label}"}}};
        // The kind takes a copy of the layout; a change to p after this line would not reach it.
        k.prints = {p};
        return k;
    }();
    return kind;
}

Treshow_cxForm::Treshow_cxForm(QWidget* parent) : QueryWindow(description(), parent)
{
    // Has to wait for the base constructor, which is given the kind that names this total.
    All_MoneyEdit = total(QStringLiteral("All_MoneyEdit"));
}
