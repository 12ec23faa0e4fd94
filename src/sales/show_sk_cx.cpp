/*
 * Describes the query over stored customer receipts and hands it to the generic query window. Rows
 * come straight from the receipt table, selected by receipt date, with the customer filled in
 * through a placeholder. The list, fill, totals, export and print parts share column names, so
 * these have to stay in step. The constructor passes the description to the base class and then
 * fetches the two total boxes by name.
 */
#include "show_sk_cx.h"

#include "customer.h"

using namespace documents;

Tshow_sk_cxForm* show_sk_cxForm = nullptr;

const QueryKind& Tshow_sk_cxForm::description()
{
    static const QueryKind kind = [] {
        // Starts from the shared customer settings, so the assignments that follow must come after
        // it to take effect.
        QueryKind k = sales::customerQuery();
        k.key = QStringLiteral("show_sk_cx");
        k.caption = QStringLiteral("销售收款单据查询");
        k.personRule = PersonRule::PersonOnly;
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.searchTable = QStringLiteral("show_sk");
        k.dateColumn = QStringLiteral("sk_date");
        k.listTemplate = QStringLiteral("show_sk_cx");
        k.partnerLabel = QStringLiteral("销售单位");
        k.listColumns = {{"Code", "收款单号"}, {"Show_code", "销售单"},  {"Show_date", "销售日期"},
                         {"All_money", "总金额"}, {"Sk_money", "已收金额"}, {"Sk_date", "收款日期"},
                         {"Xfmc", "客户"},        {"Department", "部门"},   {"Name1", "经手人"}};
        // Apart from the customer, each value is read from the receipt row itself. The sale's
        // number, date and amount are therefore those kept with the receipt.
        k.fill = {{"Code", "h.code"},           {"Show_code", "h.show_code"}, {"Show_date", "h.show_date"},
                  {"All_money", "h.all_money"}, {"Sk_money", "h.sk_money"},   {"Sk_date", "h.sk_date"},
                  {"Department", "h.department"}, {"Name1", "h.name1"},      {"Xfmc", "{partner}"}};
        // A receipt covering three sales has three rows with the same code; the row id as second
        // key keeps them together in a fixed order.
        k.order = QStringLiteral("h.code, h._rid");
        k.storeFilter = false;
        k.partnerStaysEditable = true;
        k.totals = {{"all_moneyEdit", "应收金额", "All_money", false, QueryTotal::Plain},
                    {"sk_moneyEdit", "已收金额", "Sk_money", false, QueryTotal::Plain}};
        k.clearTotalsOnOpen = true;
        // Titles and exportColumns pair up by position, nine of each, so they must be changed
        // together.
        k.exportTitles = QStringLiteral("收款单号,销售单号,销售日期,总金额,收款金额,收款日期,客户,部门,经手人");
        k.exportColumns = QStringList{"Code",    "Show_code", "Show_date",  "All_money", "Sk_money",
                                      "Sk_date", "Xfmc",      "Department", "Name1"};
        k.landscape = true;
        PrintLayout p;
        p.formName = QStringLiteral("Tshow_sk_cxprintForm");
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Colon;
        p.title = QStringLiteral("{company}销售收款单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}, {"{today}"}},
                       {{"部门：{department}"}, {"收款单位：{partner}"}, {"经手人：{person}"}}};
        // The widths add up to 244, more than the 210 mm of upright A4, which is why the page is
        // set to landscape.
        p.columns = {{"收款单号", "Code", 32, ColumnText::Code},       {"客户", "Xfmc", 50, ColumnText::Name},
                     {"销售单号", "Show_code", 32, ColumnText::Code},  {"总金额", "All_money", 26, ColumnText::Figure},
                     {"本次收款", "Sk_money", 26, ColumnText::Figure}, {"收款日期", "Sk_date", 26, ColumnText::Code},
                     {"部门", "Department", 28, ColumnText::Name},     {"经手人", "Name1", 24, ColumnText::Name}};
        p.summaryRows = {{{"{label}"}, {"打印日期：{today}"}}};
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tshow_sk_cxForm::Tshow_sk_cxForm(QWidget* parent) : QueryWindow(description(), parent)
{
    // Both names must match the entries in k.totals, which the base constructor has already
    // received.
    all_moneyEdit = total(QStringLiteral("all_moneyEdit"));
    sk_moneyEdit = total(QStringLiteral("sk_moneyEdit"));
}
