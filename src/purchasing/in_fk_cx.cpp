/*
 * Describes the query over supplier payments and hooks up its two total boxes. The search runs on
 * in_fk by payment date, and its rows feed the screen list, the totals, the export and one
 * landscape print. All of them pick columns by the names set in listColumns, so those names are
 * the link to keep intact.
 */
#include "in_fk_cx.h"

using namespace documents;

Tin_fk_cxForm* in_fk_cxForm = nullptr;

const QueryKind& Tin_fk_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k;
        k.key = QStringLiteral("in_fk_cx");
        k.caption = QStringLiteral("进仓付款单据查询");
        // Returning from the list print's preview keeps dates, filters and list.
        k.afterPreview = AfterPreview::Stays;
        k.searchTable = QStringLiteral("in_fk");
        // The date range applies to the day of payment, not to in_date, the day of the stock-in.
        k.dateColumn = QStringLiteral("fk_date");
        k.listTemplate = QStringLiteral("in_fk_cx");
        k.listColumns = {{"Code", "付款单号"}, {"In_code", "进仓单号"}, {"In_date", "进仓日期"},
                         {"All_money", "总金额"}, {"Fk_money", "付款金额"}, {"Fk_date", "付款日期"},
                         {"Gfmc", "供货单位"}, {"Department", "部门"}, {"Name1", "经手人"}};
        // Each key matches a list column. The supplier comes from the {partner} placeholder, the
        // rest straight from the payment row.
        k.fill = {{"Code", "h.code"},         {"In_code", "h.in_code"},   {"In_date", "h.in_date"},
                  {"All_money", "h.all_money"}, {"Fk_money", "h.fk_money"}, {"Fk_date", "h.fk_date"},
                  {"Gfmc", "{partner}"},      {"Department", "h.department"}, {"Name1", "h.name1"}};
        // A payment covering several documents has several rows with one code; the row id settles
        // their order, so they stay together and come out the same way each time.
        k.order = QStringLiteral("h.code, h._rid");
        // The list has no store column, unlike the stock-in query.
        k.storeFilter = false;
        k.personRule = PersonRule::PersonOnly;
        k.editablePersonBoxes = true;
        k.partnerStaysEditable = true;
        k.totals = {{"all_moneyEdit", "应付金额", "All_money", false, QueryTotal::Plain},
                    {"fk_moneyEdit", "已付金额", "Fk_money", false, QueryTotal::Plain}};
        k.clearTotalsOnOpen = true;
        // Titles and exportColumns pair up by position, nine of each: the seventh title, 供应商,
        // stands over Gfmc. Add or move entries in both.
        k.exportTitles = QStringLiteral("付款单号,进仓单号,进仓日期,总金额,付款金额,付款日期,供应商,部门,经手人");
        k.exportColumns = QStringList{"Code",   "In_code", "In_date",    "All_money", "Fk_money",
                                      "Fk_date", "Gfmc",   "Department", "Name1"};
        k.landscape = true;
        PrintLayout p;
        p.formName = QStringLiteral("Tin_fk_cxprintForm");
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Colon;
        p.title = QStringLiteral("{company}进货付款单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}, {"打印日期：{today}"}},
                       {{"部门：{department}"}, {"付款单位：{partner}"}, {"经手人：{person}"}}};
        // Prints eight of the nine list columns, leaving out In_date. The widths add up to 244, so
        // allow for the landscape page set above when adding one.
        p.columns = {{"付款单号", "Code", 32, ColumnText::Code},       {"进货单位", "Gfmc", 50, ColumnText::Name},
                     {"进货单号", "In_code", 32, ColumnText::Code},    {"总金额", "All_money", 26, ColumnText::Figure},
                     {"本次付款", "Fk_money", 26, ColumnText::Figure}, {"付款日期", "Fk_date", 26, ColumnText::Code},
                     {"部门", "Department", 28, ColumnText::Name},     {"经手人", "Name1", 24, ColumnText::Name}};
        p.summaryRows = {{{"打印日期：{today}"}}};
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tin_fk_cxForm::Tin_fk_cxForm(QWidget* parent) : QueryWindow(description(), parent)
{
    // Both names must match the entries in totals.
    all_moneyEdit = total(QStringLiteral("all_moneyEdit"));
    fk_moneyEdit = total(QStringLiteral("fk_moneyEdit"));
}
