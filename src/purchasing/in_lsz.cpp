/*
 * Describes the purchase journal as data and leaves the querying, totalling, exporting and
 * printing to QueryWindow. Rows come from two sources, stock-in lines as stored and return lines
 * with the sign turned, so that plain sums over the list give net figures. The constructor hands
 * the description to the base class and then fetches the two total boxes by the names given in it.
 */
#include "in_lsz.h"

using namespace documents;

Tin_lszForm* in_lszForm = nullptr;

const QueryKind& Tin_lszForm::description()
{
    // Built on the first call and kept for the life of the program, so the reference handed to the
    // base class stays valid.
    static const QueryKind kind = [] {
        QueryKind k;
        k.key = QStringLiteral("in_lsz");
        k.caption = QStringLiteral("进货流水账");
        // Returning from the list print's preview keeps dates, filters and list.
        k.afterPreview = AfterPreview::Stays;
        k.listTemplate = QStringLiteral("in_lsz");
        k.partnerLabel = QStringLiteral("供应商");
        k.personRule = PersonRule::DepartmentAndPerson;
        k.listColumns = {{"Date1", "日期"},      {"Wz_code", "商品代码"}, {"Wz_name", "商品名称"},
                         {"Wz_type", "规格/型号"}, {"Wz_Unit", "计量单位"}, {"Wz_num", "数量"},
                         {"Wz_price", "单价"},    {"Tax_Rate", "税率"},    {"all_money", "金额"},
                         {"Gfdm", "供应商"},      {"Store", "仓库"},       {"Code", "单号"},
                         {"department", "部门"},  {"name1", "经手人"},     {"explain", "说明"},
                         {"Remark", "备注"}};
        // Both sources share these columns; l is the line table and h the header table. Quantity
        // and amount are left out because the two sources fill them differently below.
        const QList<FillColumn> common = {
            {"Date1", "l.date1"},    {"Wz_code", "l.wz_code"}, {"Wz_name", "w.name"},   {"Wz_type", "w.shape"},
            {"Wz_Unit", "w.units"},  {"Wz_price", "l.wz_price"}, {"Tax_Rate", "l.tax_rate"}, {"Gfdm", "{partner}"},
            {"Store", "l.store"},    {"Code", "l.code"},       {"department", "h.department"},
            {"name1", "h.name1"},    {"explain", "h.explain"}, {"Remark", "l.remark"}};
        // The keys are the captions listed in sortItems, so a sort item renamed there has to be
        // renamed here too.
        const QHash<QString, QString> ties{{"商品代码", ""}, {"备注", "l.remark"}, {"供应商", "h.gfdm"}};
        QuerySource in{"in_name", "in_all", common, ties, {}};
        in.fill << FillColumn{"Wz_num", "l.wz_num"} << FillColumn{"all_money", "l.all_money"};
        QuerySource back{"togf_name", "togf_all", common, ties, {}};
        // Returns count as negative: 20 received and 5 sent back give a total of 15. The coalesce
        // turns a missing figure into 0, as 0 - null would be null.
        back.fill << FillColumn{"Wz_num", "0 - coalesce(l.wz_num, 0)"}
                  << FillColumn{"all_money", "0 - coalesce(l.wz_money, 0)"};
        k.sources = {in, back};
        // The filled amount of a return is its wz_money, without tax; this formula adds the tax.
        // Wz_num is already negative here: price 10, quantity -5 and rate 17 give 10 * -5 * 1.17 =
        // -58.5. Dividing by 100.0 rather than 100 keeps a whole-number rate from being cut to 0
        // in integer division.
        k.returnsRecompute = {"all_money", "Wz_price * Wz_num * (1 + coalesce(Tax_Rate, 0) / 100.0)"};
        k.sortItems = QStringList{"商品代码", "备注", "供应商"};
        k.articleSearch = true;
        k.note = QStringLiteral("注:数量或金额为负数表示进货退货退款");
        k.statusLine = true;
        // The first string of each total is the name the constructor asks for; the print's summary
        // row also uses it, as {all_numEdit}.
        k.totals = {{"All_MoneyEdit", "合计金额", "all_money", false, QueryTotal::Cents},
                    {"all_numEdit", "合计数量", "Wz_num", false, QueryTotal::Plain}};
        k.totalsOnlyWhenFound = true;
        k.exportTitles = QStringLiteral("进仓日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,税率(%),"
                                        "金额,出仓仓库,供应商,进仓单号,部门,经手人,说明");
        // Paired by position with the sixteen titles above: a column added, moved or dropped here
        // needs the same change there.
        k.exportColumns = QStringList{"Date1",    "Remark",   "Wz_code",   "Wz_name", "Wz_type", "Wz_Unit",
                                      "Wz_num",   "Wz_price", "Tax_Rate",  "all_money", "Store", "Gfdm",
                                      "Code",     "department", "name1",   "explain"};
        PrintLayout p;
        p.formName = QStringLiteral("Tin_lszprintForm");
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}进仓流水账");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}}, {{"储存仓库:{store}"}, {"供应商：{partner}"}}};
        p.columns = {{"进仓日期", "Date1", 22, ColumnText::Code},     {"商品代码", "Wz_code", 20, ColumnText::Code},
                     {"商品名称", "Wz_name", 26, ColumnText::Name},   {"规格/型号", "Wz_type", 20, ColumnText::Name},
                     {"单位", "Wz_Unit", 12, ColumnText::Name},       {"单价", "Wz_price", 16, ColumnText::Figure},
                     {"税率(%)", "Tax_Rate", 14, ColumnText::Figure}, {"数量", "Wz_num", 16, ColumnText::Figure},
                     {"金额", "all_money", 22, ColumnText::Figure},   {"备注", "Remark", 22, ColumnText::Name}};
        p.summaryRows = {{{"小计：{all_numEdit}"}, {"￥{total}元"}},
                         {{"金额合计(大写)：{words}"}},
                         {{"打印：{today}"}}};
        k.prints = {p};
        return k;
    }();
    return kind;
}

// description() is static, so it can be called here before the base object exists.
Tin_lszForm::Tin_lszForm(QWidget* parent) : QueryWindow(description(), parent)
{
    All_MoneyEdit = total(QStringLiteral("All_MoneyEdit"));
    all_numEdit = total(QStringLiteral("all_numEdit"));
}
