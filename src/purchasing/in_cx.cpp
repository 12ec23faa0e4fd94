/*
 * Describes the query over stock-in documents and hooks up its total boxes. The description is
 * built once, on the first call, and the constructor passes it to the shared query window. List
 * columns, fill expressions, totals and print columns refer to each other by name, so a renamed
 * column has to change in each place.
 */
#include "in_cx.h"

using namespace documents;

Tin_cxForm* in_cxForm = nullptr;

const QueryKind& Tin_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k;
        k.key = QStringLiteral("in_cx");
        k.caption = QStringLiteral("进仓单据查询");
        // Returning from the list print's preview keeps dates, filters and list.
        k.afterPreview = AfterPreview::Stays;
        k.searchTable = QStringLiteral("in_name");
        k.listTemplate = QStringLiteral("in_cx");
        // These seven names are the keys of the fill below, which gives each its source; {partner}
        // is a placeholder where the others are header columns.
        k.listColumns = {{"Code", "单号"}, {"Date1", "日期"}, {"Store", "仓库"}, {"Gfmc", "供货单位"},
                         {"Money1", "金额"}, {"Department", "部门"}, {"Name1", "经手人"}};
        k.fill = {{"Code", "h.code"}, {"Date1", "h.date1"}, {"Store", "h.store"}, {"Gfmc", "{partner}"},
                  {"Money1", "h.all_money"}, {"Department", "h.department"}, {"Name1", "h.name1"}};
        k.personRule = PersonRule::PersonOnly;
        k.linesTemplate = QStringLiteral("in1");
        k.lineTable = QStringLiteral("in_all");
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "tax_money",
                                    "all_money", "remark"};
        // Wz_name, Wz_type and Wz_unit are shown here but are not in lineColumns, so that list
        // does not supply them.
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "商品规格"},
                      {"Wz_unit", "计量单位"}, {"Wz_num", "数量"},      {"Wz_price", "价格"},
                      {"wz_money", "金额"},    {"Tax_rate", "税率"},    {"tax_money", "税款"},
                      {"all_money", "小计"},   {"Remark", "备注"}};
        k.linesShown = LinesShown::OnListOrLinesEnter;
        k.noMatch = QStringLiteral("没有符合条件的数据");
        // The first total names a list column, Money1; the two marked true name line columns,
        // all_money and wz_num.
        k.totals = {{"All_MoneyEdit", "合计金额", "Money1"},
                    {"all_money1Edit", "小计金额", "all_money", true},
                    {"all_numEdit", "小计数量", "wz_num", true}};
        PrintLayout p;
        p.formName = QStringLiteral("Tin_cxprintForm");
        // Copied from k, so the caption has to be set before this point.
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}进仓单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}},
                       {{"储存仓库:{store}"}, {"进货单位：{partner}"}, {"业务员：{person}"}}};
        p.columns = {{"单据号", "Code", 30, documents::ColumnText::Code},
                     {"进货单位", "Gfmc", 50, documents::ColumnText::Name},
                     {"进货金额", "Money1", 30, documents::ColumnText::Figure},
                     {"日期", "Date1", 28, documents::ColumnText::Code},
                     {"仓库", "Store", 26, documents::ColumnText::Name},
                     {"经手人", "Name1", 26, documents::ColumnText::Name}};
        p.summaryRows = {{{"进货金额合计 :￥{total}元"}}, {{"进货金额合计(大写) :{words}"}}, {{"打印日期：{today}"}}};
        // The list takes a copy of p, so a change to p after this line would not reach the print.
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tin_cxForm::Tin_cxForm(QWidget* parent) : QueryWindow(description(), parent)
{
    // The base constructor has run by now, and each name must match the first entry of a row in
    // totals exactly, capitals included.
    All_MoneyEdit = total(QStringLiteral("All_MoneyEdit"));
    all_money1Edit = total(QStringLiteral("all_money1Edit"));
    all_numEdit = total(QStringLiteral("all_numEdit"));
}
