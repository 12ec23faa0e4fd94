/*
 * Describes the search for return documents as data and leaves the work to QueryWindow. The list
 * shows one row for each document header, the grid below shows lines from togf_all, and one layout
 * prints the list. Unlike the purchase journal it searches a single header table, so it needs no
 * sources, signs or totals.
 */
#include "togf_cx.h"

using namespace documents;

Ttogf_cxForm* togf_cxForm = nullptr;

const QueryKind& Ttogf_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k;
        k.key = QStringLiteral("togf_cx");
        k.caption = QStringLiteral("进货退款单据查询");
        // Returning from the list print's preview keeps dates, filters and list.
        k.afterPreview = AfterPreview::Stays;
        k.searchTable = QStringLiteral("togf_name");
        k.listTemplate = QStringLiteral("togf_cx");
        k.listColumns = {{"Code", "单号"}, {"Date1", "日期"}, {"Store", "仓库"}, {"Gfmc", "供货单位"},
                         {"Name1", "经手人"}, {"department", "部门"}};
        // Fills the list columns above by name, so the same six names have to stand in both. h is
        // the header table; {partner} is a placeholder for the supplier's name rather than a
        // column.
        k.fill = {{"Code", "h.code"}, {"Date1", "h.date1"}, {"Store", "h.store"}, {"Gfmc", "{partner}"},
                  {"Name1", "h.name1"}, {"department", "h.department"}};
        k.personRule = PersonRule::PersonOnly;
        k.linesTemplate = QStringLiteral("togf1");
        k.lineTable = QStringLiteral("togf_all");
        // The columns read from the line table. Name, type and unit are not among them although
        // lineGrid shows them, so they come from elsewhere; code is read but not shown. The amount
        // here is wz_money as stored, with the rate beside it, whereas the journal works out a
        // return's amount with tax.
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "remark"};
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_price", "价格"},    {"Wz_num", "数量"},
                      {"Tax_rate", "税率"},    {"wz_money", "金额"},    {"Remark", "备注"}};
        k.linesShown = LinesShown::OnListLeave;
        k.noMatch = QStringLiteral("没有符合条件的数据");
        PrintLayout p;
        p.formName = QStringLiteral("Ttogf_cxprintForm");
        // Copies the caption, so k.caption has to be set before this line.
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}进货退货退款单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}},
                       {{"储存仓库:{store}"}, {"进货单位：{partner}"}, {"业务员：{person}"}}};
        // Five of the six list columns: the department is not printed. The widths add up to 190,
        // as in the stock-in prints, so a sixth column would have to take its width from the
        // others.
        p.columns = {{"日期", "Date1", 30, documents::ColumnText::Code},
                     {"单据号", "Code", 35, documents::ColumnText::Code},
                     {"仓库", "Store", 35, documents::ColumnText::Name},
                     {"进货单位", "Gfmc", 55, documents::ColumnText::Name},
                     {"经手人", "Name1", 35, documents::ColumnText::Name}};
        p.summaryRows = {{{"打印日期：{today}"}}};
        k.prints = {p};
        return k;
    }();
    return kind;
}

Ttogf_cxForm::Ttogf_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
