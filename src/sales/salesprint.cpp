/*
 * Builds the print menu entries of the sales documents as plain data: one public function per
 * document kind, each returning a list of page layouts. The file-local helpers assemble rows,
 * columns and whole pages, and most pages then pass through entry(), which adds the save route and
 * the answer to an empty document. Layouts are values, so a variant is made by copying a finished
 * page and changing a few members. Names in braces, such as {code}, stay in the texts as
 * placeholders; nothing here fills them in. No call changes shared state, so the functions can run
 * in any order.
 */
#include "salesprint.h"

using documents::ColumnText;

namespace sales {

using documents::PrintCell;
using documents::PrintColumn;
using documents::PrintLayout;
using documents::PrintRow;
using documents::PrintSave;
using documents::StockTest;

namespace {

// The literals hold Chinese text, so they are decoded explicitly as UTF-8; the bytes the compiler
// stores for them must be UTF-8 too, or captions come out garbled.
QString S(const char* s) { return QString::fromUtf8(s); }

// Built during static initialisation, so no layout that uses it may be built from a static
// initialiser in another source file, where it could still be unconstructed.
const QString kCaption = S("销售单打印");

// Makes one cell per text, in the order given, and sets only the cell's text. A cell that also
// needs a name, like the totals in amounts(), has to be written out as a braced PrintCell.
PrintRow row(std::initializer_list<const char*> texts)
{
    PrintRow r;
    for (const char* t : texts)
        r << PrintCell{S(t)};
    return r;
}

// The placeholder is appended straight to the caption, so any colon must come with the argument:
// "大写金额：" gives "大写金额：{words}", while "大写金额" gives "大写金额{words}". The second cell adds the
// currency sign and unit around {total}.
PrintRow amounts(const char* words, const char* sum)
{
    return {{S(words) + S("{words}"), S("all_money2")}, {S(sum) + S("￥{total}元"), S("all_money1")}};
}

// Every form captions a remark column; some print no remark under it. The
// A4 forms caption the model 商品规格, the short-paper ones 规格/型号.
QList<PrintColumn> columns(bool remark, bool rate, const char* model = "规格/型号")
{
    // List order is the column order on the page. The widths add up to 174 without the discount
    // column and 190 with it, so widening one column or adding another changes the total for every
    // form that calls this.
    QList<PrintColumn> c = {{S("商品名称"), S("Wz_name"), 44, ColumnText::Name},
                            {S(model), S("Wz_type"), 30, ColumnText::Name},
                            {S("单位"), S("wz_unit"), 14, ColumnText::Name},
                            {S("数量"), S("Wz_num"), 18, ColumnText::Figure},
                            {S("单价"), S("Wz_price"), 20, ColumnText::Figure}};
    // The discount has to be added here to stand between price and amount; it makes eight columns
    // instead of seven.
    if (rate)
        c << PrintColumn{S("折扣(%)"), S("Rate"), 16, ColumnText::Figure};
    c << PrintColumn{S("金额"), S("wz_money"), 24, ColumnText::Figure};
    // Without a remark the field name is a null string, but the caption and the width of 24 stay,
    // leaving an empty column on the page.
    c << PrintColumn{S("备注"), remark ? S("Remark") : QString(), 24, ColumnText::Name};
    return c;
}

QList<PrintRow> customerRows(bool a4)
{
    // These three rows are common to all callers. A4 then gets two more, five in all, and the
    // short forms one, four in all.
    QList<PrintRow> rows = {row({"销售单号：{code}", "销售日期：{date1}", "出仓仓库：{store}", "业务员：{name1}",
                                 "收款人：{sk_name}"}),
                            row({"客户单位:{unitname}", "客户地址:{address1}"}),
                            row({"电话传真:{tel1}", "联系人:{name2}", "支票号："})};
    if (a4) {
        rows << row({"收款方式：{sfk}", "货场电话:{hc_tel1}", "邮编：{post1}"}) << row({"货场地址:{hc_address1}"});
    } else {
        rows << row({"收款方式：{sfk}"});
    }
    return rows;
}

// Fills in what the sales slips share and leaves rows, columns, padding, save route and empty rule
// at their defaults. Callers must add the rows and columns, and may replace the title afterwards,
// as p22x9(), withTax() and delivery() do.
PrintLayout base(const char* menu, const char* form, double height)
{
    PrintLayout l;
    l.menuText = S(menu);
    l.formName = S(form);
    l.caption = kCaption;
    l.paperHeight = height;
    l.title = S("{userunit.userunit}销售单");
    return l;
}

PrintLayout a4()
{
    // The showXkPrints() list reuses this page under other menu texts, so a change here also
    // alters its 22X9 and English entries.
    PrintLayout l = base("打印(A4)", "TshowprintForm", 297);
    l.headerRows = customerRows(true);
    l.columns = columns(true, true, "商品规格");
    l.summaryRows = {amounts("大写金额：", "金额合计："), row({"备注：{explain}"}),
                     row({"仓管：", "核准：", "送货：", "签收：", "开单人：{input_name}"}),
                     row({"本单位地址：{mycompany.address}", "传真：{mycompany.fax}"}),
                     row({"本单位电话：{mycompany.tel}", "{soft_label}"})};
    return l;
}

PrintLayout p22x14()
{
    // Differs from the 22X15 page in more than its footer: it sets shortPaper, pads to 10 and
    // leaves the remark column blank, where p22x15() prints the remark and keeps both defaults.
    PrintLayout l = base("打印(22X14)", "Tshowprint2Form", 140);
    l.shortPaper = true;
    l.padTo = 10;
    l.headerRows = customerRows(false);
    l.columns = columns(false, false);
    l.summaryRows = {amounts("大写金额", "金额合计"), row({"备注{explain}"}),
                     row({"仓管：", "核准：", "送货：", "签收：", "制单：{input_name}"}),
                     row({"本单位地址{mycompany.address}", "e-mail：{mycompany.email}"}),
                     row({"本单位电话{mycompany.tel}", "传真{mycompany.fax}"}), row({"{soft_label}"})};
    return l;
}

PrintLayout p22x15()
{
    PrintLayout l = base("打印(22X15)", "Tshowprint22Form", 140);
    l.headerRows = customerRows(false);
    l.columns = columns(true, false);
    l.summaryRows = {amounts("大写金额", "金额合计"),
                     row({"制单人：{input_name}", "送货：", "核准：", "签收："}), row({"备注：{explain}"}),
                     row({"本单位地址{mycompany.address}", "e-mail：{mycompany.email}"}),
                     row({"本单位电话{mycompany.tel}", "传真{mycompany.fax}"}), row({"{soft_label}"})};
    return l;
}

PrintLayout p22x9()
{
    PrintLayout l = base("打印(22X9)", "Tshowprint3Form", 93.3);
    l.shortPaper = true;
    l.padTo = 6;
    l.pageCaption = documents::PageCaption::None;
    // Replaces the title set by base(): this form is headed by the company's own unit name instead
    // of the user unit. Its heading lines go into titleRows, and headerRows stays empty.
    l.title = S("{mycompany.unitname}销售单");
    l.titleRows = {row({"销售单号：{code}", "销售日期：{date1}", "出仓仓库：{store}"}),
                   row({"客户单位:{partner}", "开单人：{input_name}"})};
    // The model prints beside the name without a caption of its own; the
    // remark column stays blank.
    l.columns = {
        {S("商品名称"), S("Wz_name"), 40, ColumnText::Name}, {QString(), S("Wz_type"), 24, ColumnText::Name},
        {S("单位"), S("wz_unit"), 14, ColumnText::Name},     {S("数量"), S("Wz_num"), 20, ColumnText::Figure},
        {S("单价"), S("Wz_price"), 22, ColumnText::Figure},  {S("金额"), S("wz_money"), 26, ColumnText::Figure},
        {S("备注"), QString(), 34, ColumnText::Name}};
    // Written out because the signature cell shares the row with the two totals, and amounts()
    // yields exactly two cells.
    l.summaryRows = {{{S("大写金额：{words}"), S("all_money2")}, {S("金额合计：￥{total}元"), S("all_money1")},
                      {S("签收：")}},
                     row({"备注：{explain}"}), row({"{soft_label}"})};
    return l;
}

// The menu text is a parameter because the two lists that use this page name it differently.
// Columns are written out for the line number, tax rate and tax amount, which columns() does not
// offer.
PrintLayout withTax(const char* menu)
{
    PrintLayout l = base(menu, "Tshow_taxprintForm", 297);
    l.padTo = 26;
    l.title = S("销售货物或者提供应税劳务清单");
    l.headerRows = {row({"购买方名称:{partner}"}), row({"销售方名称:{mycompany.unitname}"}),
                    row({"所属增值税专用发票代码:{fpdm}", "号码:{fphm}", "共{pages}页", "第 页"})};
    l.columns = {
        {S("序号"), S("n_code"), 12, ColumnText::Code},      {S("货物劳务名称"), S("Wz_name"), 40, ColumnText::Name},
        {S("规格型号"), S("Wz_type"), 26, ColumnText::Name}, {S("单位"), S("wz_unit"), 12, ColumnText::Name},
        {S("数量"), S("Wz_num"), 18, ColumnText::Figure},    {S("单价"), S("Wz_price"), 20, ColumnText::Figure},
        {S("金额"), S("wz_money"), 22, ColumnText::Figure},  {S("税率(%)"), S("tax_rate"), 16, ColumnText::Figure},
        {S("税额"), S("tax_money"), 20, ColumnText::Figure}};
    // The totals row uses the names of the amount and tax columns as placeholders, in place of the
    // {words} and {total} pair on the other slips.
    l.summaryRows = {row({"合计", "{wz_money}", "{tax_money}"}), row({"备注{explain}"}),
                     row({"销售方(章)", "销售日期：{date_cn}"}),
                     row({"注：本清单一式两联：第一联，销售方留存；第二联，销售方送交购买方。"})};
    return l;
}

// The telephone row must stay last in summaryRows: showXkPrints() replaces the last row to drop
// the footer text, and a row appended after it would be overwritten instead.
PrintLayout delivery(const char* title)
{
    PrintLayout l = base("打印(22x14_1)", "Tshowprint22x14_mdForm", 140);
    l.shortPaper = true;
    l.padTo = 10;
    l.title = S(title);
    l.headerRows = {row({"销售单号：{code}", "销售日期：{date1}", "出仓仓库：{store}", "收款人：{sk_name}"}),
                    row({"客户单位:{unitname}", "客户电话:{tel1}"})};
    l.columns = columns(false, false);
    l.summaryRows = {amounts("大写金额", "金额合计"),
                     row({"说明：{explain}", "白单存根      红单回单      黄单客户"}),
                     row({"已付订金：", "尚欠：", "送货验收及经手人：", "签收单位及欠款人："}),
                     row({"本单位地址：{mycompany.address}"}), row({"本单位电话：{mycompany.tel}", "{soft_label}"})};
    return l;
}

// Stored first, the checks and then the stock test; a refused save prints
// the document as it stands.
PrintSave storedFirst(StockTest stock) { return documents::storedFirst(stock, PrintSave::AfterRefusal::Prints); }
// The same, only while the document has lines: an empty one prints unsaved.
PrintSave storedWithLines(StockTest stock)
{
    // The document's lines decide whether it is stored, so this route suits entries that print an
    // empty document as well as those that refuse one.
    return {PrintSave::Stores::TheDocumentWithLines, stock, PrintSave::AfterRefusal::Prints};
}

// An entry's save route and its own refusal of an empty document (none: it
// prints an empty one).
PrintLayout entry(PrintLayout l, const PrintSave& save, const char* noLines)
{
    // The layout arrives by value, so the caller's copy keeps its own save and empty settings. A
    // null noLines means an empty document prints; it is tested before S() builds the refusal
    // text.
    l.save = save;
    l.empty = noLines ? documents::refusesEmpty(S(noLines)) : documents::printsEmpty();
    return l;
}

}  // namespace

QList<PrintLayout> showPrints()
{
    // The entries that save test the stock whatever the outbound limit,
    // except 22X15: it runs the save steps alone, whose stock test follows
    // the limit. 22X9 stores nothing.
    const PrintSave checked = storedWithLines(StockTest::OnHand);
    // The refusal texts are given per entry because they are not identical: some have a space
    // after the comma and some do not.
    return {entry(a4(), checked, "没有数据, 不能打印"),
            entry(p22x14(), checked, "没有数据,不能打印"),
            entry(p22x15(), storedWithLines(StockTest::AsOutboundLimit), "没有数据, 不能打印"),
            entry(p22x9(), documents::kStoresNothing, "没有数据, 不能打印"),
            entry(withTax("打印(含税a4)"), checked, nullptr),
            entry(delivery("{userunit.userunit}销售单"), checked, "没有数据,不能打印")};
}

QList<PrintLayout> showXkPrints()
{
    // 22X9 and the English item print the A4 page; 22X14 has no action; the
    // delivery list is titled 送货清单 and carries no footer text.
    PrintLayout same9 = a4();
    // Only the menu text changes; the copy keeps the form name, paper height and rows of the A4
    // page.
    same9.menuText = S("打印(22X9)");
    PrintLayout english = a4();
    english.menuText = S("打印(英文)");
    PrintLayout tax = withTax("打印(含税)");
    PrintLayout list = delivery("{userunit.userunit}送货清单");
    list.menuText = S("打印(22X14_1)");
    // Swaps the telephone row from delivery() for one without {soft_label}.
    list.summaryRows.last() = row({"本单位电话：{mycompany.tel}"});
    PrintLayout inert;
    inert.menuText = S("打印(22X14)");
    // Every item that prints saves first and tests the stock whatever the
    // outbound limit; 22X14 does nothing.
    const PrintSave checked = storedWithLines(StockTest::OnHand);
    // This entry skips entry(), so its save route is set directly and its empty rule stays at the
    // default, as do its rows and columns.
    inert.save = documents::kStoresNothing;
    return {entry(a4(), checked, "没有数据, 不能打印"),
            inert,
            entry(same9, checked, "没有数据, 不能打印"),
            entry(p22x15(), checked, "没有数据, 不能打印"),
            entry(english, checked, "没有数据,不能打印"),
            entry(tax, checked, nullptr),
            entry(list, checked, "没有数据,不能打印")};
}

QList<PrintLayout> reshowPrints()
{
    // Starts from a bare layout instead of base(), so the paper height and padding keep their
    // defaults. The null text passed to entry() below lets an order without lines print.
    PrintLayout l;
    l.menuText = S("打印");
    l.formName = S("TreshowprintForm");
    l.caption = S("销售订单打印");
    l.title = S("{userunit.userunit}销售订单");
    l.headerRows = {row({"销售单号：{code}", "销售日期：{date1}", "业务员：{name1}", "交货时间：{jh_date}"}),
                    row({"客户单位:{unitname}", "客户地址:{address1}", "订单状况：{status}"}),
                    row({"电话传真:{tel1}", "联系人:{name2}", "开单人：{input_name}"})};
    l.columns = columns(true, true);
    l.summaryRows = {amounts("大写金额：", "金额合计："), row({"备注：{explain}"}),
                     row({"本单位地址：{mycompany.address}", "e-mail：{mycompany.email}"}),
                     row({"本单位电话：{mycompany.tel}", "传真：{mycompany.fax}"}), row({"{soft_label}"})};
    // Saved first as 存盘 saves an order: no stock test.
    return {entry(l, storedFirst(StockTest::None), nullptr)};
}

QList<PrintLayout> toxfPrints()
{
    PrintLayout l;
    l.formName = S("Ttoxfprint1Form");
    l.caption = S("销售退货退款单打印");
    l.paperHeight = 140;
    l.title = S("{userunit.userunit}销售退货退款单");
    l.headerRows = {row({"退货单号：{code}", "退货日期：{date1}", "出仓仓库：{store}", "经手人：{name1}", "收款人："}),
                    row({"客户单位:{unitname}", "客户地址:{address1}"}), row({"电话传真:{tel1}", "联系人:{name2}"})};
    // Written out because the goods code leads the list and no remark column follows the amount.
    l.columns = {
        {S("商品代码"), S("Wz_code"), 24, ColumnText::Code}, {S("商品名称"), S("Wz_name"), 40, ColumnText::Name},
        {S("商品规格"), S("Wz_type"), 26, ColumnText::Name}, {S("单位"), S("wz_unit"), 14, ColumnText::Name},
        {S("数量"), S("Wz_num"), 18, ColumnText::Figure},    {S("单价"), S("Wz_price"), 20, ColumnText::Figure},
        {S("折扣(%)"), S("Rate"), 16, ColumnText::Figure},   {S("金额"), S("wz_money"), 24, ColumnText::Figure}};
    l.summaryRows = {amounts("大写金额：", "金额合计："), row({"备注：{explain}", "开单人：{input_name}"}),
                     row({"本单位地址：{mycompany.address}", "e-mail：{mycompany.email}"}),
                     row({"本单位电话：{mycompany.tel}", "传真：{mycompany.fax}"}), row({"{soft_label}"})};
    // Returns are never tested against the stock.
    l.save = storedFirst(StockTest::None);
    l.empty = documents::refusesEmpty(S("没有数据，不能打印"));
    // Both copies are taken once the page, save route and empty rule are complete, and differ only
    // in menu text. Anything set on l after this point would reach neither entry.
    PrintLayout a4 = l;
    a4.menuText = S("打印(A4)");
    PrintLayout p14 = l;
    p14.menuText = S("打印(22X14)");
    return {a4, p14};
}

QList<PrintLayout> showTiePrints()
{
    PrintLayout l;
    l.menuText = S("打印");
    l.formName = S("Tshow_tieprintForm");
    l.caption = kCaption;
    l.title = S("{soft_title}外购废钢铁收购凭证");
    l.headerRows = {row({"装卸码头：{zxmt}", "付款方式：{sfk_type}", "计量单位：吨", "NO.{code}"}),
                    row({"客户编码：{partner.code}", "客户{partner}"}),
                    row({"报检单号{bj_code}", "车船号{cc_code}", "发货地点{fh_address}"})};
    // The amount is read from all_money here, not from wz_money as on the other forms, and three
    // weights stand in place of the single quantity.
    l.columns = {
        {S("废钢等级"), S("Wz_name"), 50, ColumnText::Name}, {S("净重"), S("jz_num"), 24, ColumnText::Figure},
        {S("扣杂"), S("kz_num"), 24, ColumnText::Figure},    {S("结算重量"), S("Wz_num"), 26, ColumnText::Figure},
        {S("单价"), S("Wz_price"), 24, ColumnText::Figure},  {S("金额"), S("all_money"), 30, ColumnText::Figure}};
    // The subtotal prints {lines_total} and the closing row {total}. They are separate values,
    // with the other payments and surcharges listed between them, so one must not be put in place
    // of the other.
    l.summaryRows = {row({"小计", "{all_jz_num}", "{all_kz_num}", "{all_wz_num}", "￥{lines_total}元"}),
                     row({"其它用款", "￥{qt_money}元", "其它加价", "￥{qt_add_money}元"}),
                     {{S("合计人民币(大写){words}"), S("all_money2")}, {S("合计人民币(小写)￥{total}元"), S("all_money1")}},
                     row({"备注：{explain}"}), row({"复核员：", "制单：", "财务审核：", "日期：{date1}", "报港日期：{bg_date}"}),
                     row({"{soft_label}"})};
    // Weighed goods come in: no stock test. No sales line stored at all is
    // refused before an empty document.
    l.save = storedFirst(StockTest::None);
    // The two texts are filled in by position and differ only in the comma, so a swap would be
    // easy to overlook.
    l.empty = documents::EmptyPrint{S("没有数据，不能打印"), S("没有数据不能打印")};
    return {l};
}

}  // namespace sales
