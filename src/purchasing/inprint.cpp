/*
 * Builds the three print layouts of a stock-in as plain data: paper, title, heading rows, columns
 * and summary rows. Texts in braces are placeholders filled in at print time, and each column
 * names a field of the document's lines. The A4 and 22X14 layouts share their heading and totals
 * through the two helpers, while the 22X9 layout has its own. A loop at the end gives all three
 * the same rule for saving before printing.
 */
#include "inprint.h"

using documents::ColumnText;

namespace purchasing {

using documents::PrintCell;
using documents::PrintColumn;
using documents::PrintLayout;

namespace {

// These strings are set up at program start, in no fixed order relative to the globals of other
// source files. inPrints() must therefore not be called from a global's initialiser elsewhere;
// inKind() calls it from within a function, on first use.
const QString kCaption = QStringLiteral("进仓单打印");
const QString kNoLines = QStringLiteral("没有数据，不能打印");

// Heading of the A4 and 22X14 prints: two rows with the company's own contact data, then one with
// the document's number, warehouse and supplier. The braces nest as list, row and cell. A change
// here leaves the 22X9 print as it is.
QList<documents::PrintRow> companyAndDocument()
{
    return {{{QStringLiteral("本单位地址：{mycompany.address}")}, {QStringLiteral("e-mail：{mycompany.email}")}},
            {{QStringLiteral("本单位电话：{mycompany.tel}")}, {QStringLiteral("传真：{mycompany.fax}")}},
            {{QStringLiteral("进仓单号 {header.code}")},
             {QStringLiteral("进仓仓库：{header.store}")},
             {QStringLiteral("进货单位 {partner}")}}};
}

// The caller chooses the caption of the document's explanation. A4 has no remark column and can
// call it 备注; 22X14 has a 备注 column for the remark of each line, so there it reads 说明 to keep the
// two apart. The second string of a cell names it, and the 22X9 layout uses the same two names for
// its total and its amount in words.
QList<documents::PrintRow> totals(const QString& remarkCaption)
{
    return {{{QStringLiteral("金额合计：")}, {QStringLiteral("￥{total}元"), QStringLiteral("all_money1")}},
            {{QStringLiteral("大写金额：")}, {QStringLiteral("{words}"), QStringLiteral("all_money2")}},
            {{QStringLiteral("开单人：{header.input_name}")},
             {QStringLiteral("经手人：{header.name1}")},
             {remarkCaption + QStringLiteral("{header.explain}")}}};
}

}  // namespace

QList<PrintLayout> inPrints()
{
    PrintLayout a4;
    a4.menuText = QStringLiteral("打印(A4)");
    a4.formName = QStringLiteral("TinprintForm");
    a4.caption = kCaption;
    a4.empty = documents::refusesEmpty(kNoLines);
    // The height of an A4 sheet in millimetres.
    a4.paperHeight = 297;
    a4.title = QStringLiteral("进仓单");
    a4.titleRows = companyAndDocument();
    // The widths add up to 190 in each of the three layouts, so a column made wider needs another
    // made narrower to keep that sum. 金额 is all_money, tax included: 3 at 19.99 with a rate of 17
    // comes to about 70.16, not 59.97.
    a4.columns = {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 24, ColumnText::Code},
                  {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 44, ColumnText::Name},
                  {QStringLiteral("规格/型号"), QStringLiteral("Wz_type"), 28, ColumnText::Name},
                  {QStringLiteral("单位"), QStringLiteral("wz_unit"), 14, ColumnText::Name},
                  {QStringLiteral("数量"), QStringLiteral("Wz_num"), 18, ColumnText::Figure},
                  {QStringLiteral("单价"), QStringLiteral("Wz_price"), 20, ColumnText::Figure},
                  {QStringLiteral("税率(%)"), QStringLiteral("Tax_rate"), 18, ColumnText::Figure},
                  {QStringLiteral("金额"), QStringLiteral("all_money"), 24, ColumnText::Figure}};
    a4.summaryRows = totals(QStringLiteral("备注："));

    PrintLayout p14;
    p14.menuText = QStringLiteral("打印(22X14)");
    p14.formName = QStringLiteral("Tinprint1Form");
    p14.caption = kCaption;
    p14.empty = documents::refusesEmpty(kNoLines);
    // The 14 cm of the menu text, in millimetres.
    p14.paperHeight = 140;
    p14.shortPaper = true;
    p14.title = QStringLiteral("{userunit.userunit}进仓单");
    p14.titleRows = companyAndDocument();
    // Compared with A4 the article code is gone and the line remark has come in; both are 24 wide,
    // so the sum of the widths is unchanged.
    p14.columns = {{QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 44, ColumnText::Name},
                   {QStringLiteral("规格/型号"), QStringLiteral("Wz_type"), 28, ColumnText::Name},
                   {QStringLiteral("单位"), QStringLiteral("wz_unit"), 14, ColumnText::Name},
                   {QStringLiteral("数量"), QStringLiteral("Wz_num"), 18, ColumnText::Figure},
                   {QStringLiteral("单价"), QStringLiteral("Wz_price"), 20, ColumnText::Figure},
                   {QStringLiteral("税率(%)"), QStringLiteral("Tax_rate"), 18, ColumnText::Figure},
                   {QStringLiteral("金额"), QStringLiteral("all_money"), 24, ColumnText::Figure},
                   {QStringLiteral("备注"), QStringLiteral("Remark"), 24, ColumnText::Name}};
    p14.summaryRows = totals(QStringLiteral("说明："));

    PrintLayout p9;
    p9.menuText = QStringLiteral("打印(22X9)");
    p9.formName = QStringLiteral("Tinprint3Form");
    p9.caption = kCaption;
    p9.empty = documents::refusesEmpty(kNoLines);
    p9.paperHeight = 140;
    p9.shortPaper = true;
    p9.title = QStringLiteral("{mycompany.unitname}进仓单");
    // Fills headerRows and leaves titleRows unset, unlike the other two layouts. The company's
    // contact data is left out, while department and date are added.
    p9.headerRows = {{{QStringLiteral("进货单位：{partner}")},
                      {QStringLiteral("部门：{department}")},
                      {QStringLiteral("日期：{date}")}},
                     {{QStringLiteral("进仓单号 {header.code}")},
                      {QStringLiteral("进仓仓库：{header.store}")},
                      {QStringLiteral("用途：{header.explain}")}}};
    // There is no rate column here, yet 金额 is still all_money and so includes the tax.
    p9.columns = {{QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 48, ColumnText::Name},
                  {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 30, ColumnText::Name},
                  {QStringLiteral("单位"), QStringLiteral("wz_unit"), 16, ColumnText::Name},
                  {QStringLiteral("数量"), QStringLiteral("Wz_num"), 20, ColumnText::Figure},
                  {QStringLiteral("单价"), QStringLiteral("Wz_price"), 22, ColumnText::Figure},
                  {QStringLiteral("金额"), QStringLiteral("all_money"), 26, ColumnText::Figure},
                  {QStringLiteral("备注"), QStringLiteral("Remark"), 28, ColumnText::Name}};
    // The second row holds captions without placeholders, leaving room for signatures on paper.
    p9.summaryRows = {{{QStringLiteral("合计金额")},
                       {QStringLiteral("{words}"), QStringLiteral("all_money2")},
                       {QStringLiteral("￥{total}元"), QStringLiteral("all_money1")}},
                      {{QStringLiteral("主管：")}, {QStringLiteral("仓管员：")}, {QStringLiteral("经手人：")}}};
    // Each saves first with the checks of 存盘; a refusal ends the print.
    for (PrintLayout* p : {&a4, &p14, &p9})
        p->save = documents::storedFirst(documents::StockTest::None, documents::PrintSave::AfterRefusal::PrintsNothing);
    // The braces copy the three layouts into the list. The save rule therefore has to be set
    // before this line, and through pointers, since a loop over copies would leave a4, p14 and p9
    // unchanged.
    return {a4, p14, p9};
}

}  // namespace purchasing
