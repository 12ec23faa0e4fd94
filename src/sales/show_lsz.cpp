/*
 * Describes the sales journal query, which lists sale lines and customer-return lines together,
 * and hands that description to the generic query window. Sales and returns are two sources that
 * fill the same list columns, returns with negative quantities and amounts, so the totals come out
 * net. Column names tie the parts together: the list, fills, totals, export and prints refer to
 * the same names, so a renamed column must be changed in each of them.
 */
#include "show_lsz.h"

#include "customer.h"

using namespace documents;

Tshow_lszForm* show_lszForm = nullptr;

const QueryKind& Tshow_lszForm::description()
{
    // The lambda runs once, on the first call, and later calls return the same object. Being
    // static, it outlives every window that was given the reference.
    static const QueryKind kind = [] {
        // The shared customer settings come first, so each assignment below replaces what they
        // set; moving this line down would wipe the journal's own settings.
        QueryKind k = sales::customerQuery();
        k.key = QStringLiteral("show_lsz");
        k.caption = QStringLiteral("销售流水账");
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.listTemplate = QStringLiteral("show_lsz");
        k.personRule = PersonRule::DepartmentAndPerson;
        k.askDepartment = true;
        k.listColumns = {{"reshow_date1", "下单日期"}, {"Date1", "日期"},        {"Wz_code", "商品代码"},
                         {"Wz_name", "商品名称"},      {"Wz_type", "规格/型号"}, {"Wz_Unit", "计量单位"},
                         {"Wz_num", "数量"},           {"Wz_price", "价格"},     {"Rate", "折扣(%)"},
                         {"Wz_money", "金额"},         {"tax_rate", "税率(%)"},  {"tax_money", "税款"},
                         {"all_money", "小计"},        {"fpdm", "发票代码"},     {"fphm", "发票号码"},
                         {"Xfdm", "客户"},             {"Store", "仓库"},        {"Code", "单号"},
                         {"department", "销售部门"},   {"name1", "经手人"},      {"type", "销售方式"},
                         {"reshow_code", "订单号码"},  {"Remark", "备注"},       {"explain", "说明"}};
        // Only the columns that read alike for sales and returns are here. Quantity, amount, tax,
        // invoice and order columns differ between the two and are added to each source
        // separately.
        const QList<FillColumn> common = {
            {"Date1", "l.date1"},          {"Wz_code", "l.wz_code"}, {"Wz_name", "w.name"},
            {"Wz_type", "w.shape"},        {"Wz_Unit", "w.units"},   {"Wz_price", "l.wz_price"},
            {"Rate", "l.rate"},            {"Xfdm", "{partner}"},    {"Store", "l.store"},
            {"Code", "l.code"},            {"department", "h.department"}, {"name1", "h.name1"},
            {"Remark", "l.remark"},        {"explain", "h.explain"}};
        const QHash<QString, QString> ties{{"商品代码", ""}, {"备注", "l.remark"}, {"客户", "h.xfdm"}};
        QuerySource sold{"show_name", "show_all", common, ties, {}};
        sold.fill << FillColumn{"Wz_num", "l.wz_num"} << FillColumn{"Wz_money", "l.wz_money"}
                  << FillColumn{"tax_rate", "l.tax_rate"} << FillColumn{"tax_money", "l.tax_money"}
                  << FillColumn{"all_money", "l.all_money"} << FillColumn{"fpdm", "h.fpdm"}
                  << FillColumn{"fphm", "h.fphm"} << FillColumn{"reshow_code", "h.reshow_code"}
                  // The order's date as yyyy-MM-dd text; empty without an order.
                  << FillColumn{"reshow_date1", "coalesce(substr(cast(o.date1 as varchar(30)), 1, 10), '')"};
        // The left join keeps sales that have no order. Grouping by code leaves one row per order
        // number, so a number stored twice, say on the 1st and the 5th, gives the earlier date and
        // does not list the sale line twice.
        sold.joins << QStringLiteral("left join (select code, min(date1) as date1 from reshow_name group by code) o "
                                     "on o.code = h.reshow_code");
        QuerySource back{"toxf_name", "toxf_all", common, ties, {}};
        // A returned quantity of 3 is listed as -3. The coalesce turns a null into 0, since 0
        // minus null would stay null and drop out of a sum. Tax, invoice and order columns get a
        // constant 0 or empty text, so that a return fills the same columns as a sale.
        back.fill << FillColumn{"Wz_num", "0 - coalesce(l.wz_num, 0)"}
                  << FillColumn{"Wz_money", "0 - coalesce(l.wz_money, 0)"} << FillColumn{"tax_rate", "0"}
                  << FillColumn{"tax_money", "0"} << FillColumn{"all_money", "0"} << FillColumn{"fpdm", "''"}
                  << FillColumn{"fphm", "''"} << FillColumn{"reshow_code", "''"}
                  << FillColumn{"reshow_date1", "''"};
        k.sources = {sold, back};
        // The quantity in this expression is the list's, already negative: price 10, quantity -3
        // and rate 90 give -27. A missing rate counts as 100, meaning no discount, and 100.0 keeps
        // the division from being done in whole numbers.
        k.returnsRecompute = {"Wz_money", "Wz_price * Wz_num * coalesce(Rate, 100) / 100.0"};
        k.sortItems = QStringList{"商品代码", "客户", "备注"};
        k.articleSearch = true;
        k.note = QStringLiteral("注:数量或金额为负数表示销售退货退款");
        k.statusLine = true;
        k.signerCaption = QStringLiteral("软件设计：");
        // The first name of each entry is the one the constructor passes to total(), and the
        // prints use all_numEdit as a placeholder too. With 10 sold and 3 returned the quantity
        // total is 7.
        k.totals = {{"All_MoneyEdit", "合计金额", "Wz_money", false, QueryTotal::Cents},
                    {"all_numEdit", "合计数量", "Wz_num", false, QueryTotal::Plain}};
        k.totalsOnlyWhenFound = true;
        // Titles and exportColumns are matched by position, 22 of each. A column added, removed or
        // moved in one list needs the same change in the other, or the figures end up under the
        // wrong headings.
        k.exportTitles = QStringLiteral("销售日期,订单日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,折扣(%),"
                                        "金额,税率(%),税款,小计,发票代码,发票号码,出仓仓库,客户,销售单号,"
                                        "部门,经手人,说明");
        k.exportColumns = QStringList{"Date1",     "reshow_date1", "Remark",   "Wz_code", "Wz_name", "Wz_type",
                                      "Wz_Unit",   "Wz_num",       "Wz_price", "Rate",    "Wz_money", "tax_rate",
                                      "tax_money", "all_money",    "fpdm",     "fphm",    "Store",   "Xfdm",
                                      "Code",      "department",   "name1",    "explain"};
        // Captures k by reference and copies k.caption, so it may only be called after the caption
        // is set. Both prints share the titles and summary rows given here and differ in menu
        // text, form name and columns.
        auto layout = [&](const char* menu, const char* form, const QList<PrintColumn>& columns) {
            PrintLayout p;
            p.menuText = QString::fromUtf8(menu);
            p.formName = QString::fromLatin1(form);
            p.caption = k.caption;
            p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
            p.pageCaption = documents::PageCaption::Spaced;
            p.title = QStringLiteral("{company}销售流水账");
            p.titleRows = {{{"查询日期： 从{date1}到{date2}"}}, {{"储存仓库:{store}"}, {"客户：{partner}"}}};
            p.columns = columns;
            p.summaryRows = {{{"小计：{all_numEdit}"}, {"￥{total}元"}},
                             {{"金额合计(大写)：{words}"}},
                             {{"打印：{today}"}, {"{label}"}}};
            return p;
        };
        // The column widths add up to 190 in both layouts, so widening one column means taking the
        // same amount from another. The second layout leaves out the article code, adds the order
        // date and prints Remark under the heading 厚度.
        k.prints = {layout("打印1", "Tshow_lszprintForm",
                           {{"销售日期", "Date1", 22, ColumnText::Code},
                            {"商品代码", "Wz_code", 22, ColumnText::Code},
                            {"商品名称", "Wz_name", 30, ColumnText::Name},
                            {"规格/型号", "Wz_type", 22, ColumnText::Name},
                            {"单位", "Wz_Unit", 12, ColumnText::Name},
                            {"单价", "Wz_price", 18, ColumnText::Figure},
                            {"数量", "Wz_num", 18, ColumnText::Figure},
                            {"金额", "Wz_money", 22, ColumnText::Figure},
                            {"备注", "Remark", 24, ColumnText::Name}}),
                    layout("打印2", "Tshow_lszprint1Form",
                           {{"下单日期", "reshow_date1", 22, ColumnText::Code},
                            {"销售日期", "Date1", 22, ColumnText::Code},
                            {"商品名称", "Wz_name", 30, ColumnText::Name},
                            {"规格/型号", "Wz_type", 22, ColumnText::Name},
                            {"厚度", "Remark", 18, ColumnText::Name},
                            {"单位", "Wz_Unit", 12, ColumnText::Name},
                            {"单价", "Wz_price", 18, ColumnText::Figure},
                            {"数量", "Wz_num", 18, ColumnText::Figure},
                            {"金额", "Wz_money", 28, ColumnText::Figure}})};
        return k;
    }();
    return kind;
}

Tshow_lszForm::Tshow_lszForm(QWidget* parent) : QueryWindow(description(), parent)
{
    // The base constructor must have run with the description before the boxes can be fetched by
    // name. The names must match those in k.totals exactly.
    All_MoneyEdit = total(QStringLiteral("All_MoneyEdit"));
    all_numEdit = total(QStringLiteral("all_numEdit"));
}
