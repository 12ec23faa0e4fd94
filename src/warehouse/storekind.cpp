/*
 * Builds the descriptions from which the warehouse documents are run. storeKind gives a
 * quantity-only document, and pricedLines turns such a description into a priced one, so it must
 * be called after storeKind. The results are plain values that a kind goes on to change. The total
 * follows the same split: sumQuantity adds up quantities, and moneyTotal takes its place for
 * priced lines.
 */
#include "storekind.h"

#include "documents/save.h"
#include "platform/db/connection.h"
#include "shell/rounding.h"

using documents::ColumnText;

namespace warehouse {

using documents::Source;

// The key yields the table names: "out" gives out_name for headers, out_all for lines and out1 as
// the template. A new kind therefore needs tables named in this pattern, or must overwrite the
// three fields afterwards.
documents::Kind storeKind(const QString& key, const QString& caption)
{
    documents::Kind k;
    k.key = key;
    k.caption = caption;
    k.headerTable = key + QStringLiteral("_name");
    k.lineTable = key + QStringLiteral("_all");
    k.templateTable = key + QStringLiteral("1");
    k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("store")},
                {QStringLiteral("explain")},                     {QStringLiteral("department")}};
    // Number, date and warehouse have an empty second name: they are header fields too and have no
    // column of their own in the grid.
    k.lines = {{QStringLiteral("code"), QString()},
               {QStringLiteral("date1"), QString()},
               {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
               {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
               {QStringLiteral("remark"), QStringLiteral("remark")},
               {QStringLiteral("store"), QString()}};
    k.stockSign = -1;
    k.blankZeros.clear();  // no tax rate on warehouse documents
    k.purchaseDefaults = false;
    // Called with a connection and the work table's name, so a replacement must have the signature
    // of sumQuantity.
    k.recompute = sumQuantity;
    k.loadColumns = {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"),
                     QStringLiteral("remark")};
    k.explainLabel = QStringLiteral("说明");
    k.totalLabel = QStringLiteral("合计数量");
    k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                     {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                     {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                     {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                     {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                     {QStringLiteral("Remark"), QStringLiteral("备注")}};
    return k;
}

// Three layers: the innermost function compares stock, ownCheck makes it a check that runs when
// the others found nothing, and heldInUnit wraps the result.
documents::Check stockOnHand()
{
    return documents::heldInUnit(
        documents::ownCheck(documents::Run::WhenClean, [](db::Connection& c, const documents::Document& doc) {
            // 存盘 always tests; a print's save as its entry says.
            if (!documents::testsStock(doc, documents::StockTest::OnHand))
                return QStringList();
            // Returns the shortage messages for the warehouse named in the form's box, not for one
            // stored with the lines. An empty list means the check has passed.
            return documents::stockShortage(c, doc.workTable, doc.controls.value(QStringLiteral("store")));
        }));
}

namespace {

// Rounds twice on purpose: a sum that binary fractions left at 10.00499999 becomes 10.005 first,
// and so reaches the rounding to cents as a true half.
double moneyTotal(db::Connection& c, const QString& workTable)
{
    return helpers::round2(helpers::round4(documents::storedSum(c, workTable, QStringLiteral("wz_money"))));
}

}  // namespace

// Adds to the line columns but replaces the load columns, the total, its label and the grid. A
// second call would therefore list price and money twice among the line columns, and changes made
// to the replaced fields earlier are lost.
void pricedLines(documents::Kind& k)
{
    k.lines << documents::LineColumn{QStringLiteral("wz_price"), QStringLiteral("wz_price")}
            << documents::LineColumn{QStringLiteral("wz_money"), QStringLiteral("wz_money")};
    k.loadColumns = {QStringLiteral("code"),     QStringLiteral("wz_code"),  QStringLiteral("wz_num"),
                     QStringLiteral("wz_price"), QStringLiteral("wz_money"), QStringLiteral("remark")};
    k.recompute = moneyTotal;
    // Titles and columns match by position, eight of each. The price stands before the quantity
    // here, the other way round from the grid, so the two orders must not be copied from each
    // other.
    k.csvTitles = QStringLiteral("商品代码,商品名称,商品规格,计量单位,单价,数量,金额,备注");
    k.csvColumns = {QStringLiteral("wz_code"),  QStringLiteral("wz_name"),  QStringLiteral("wz_type"),
                    QStringLiteral("wz_unit"),  QStringLiteral("wz_price"), QStringLiteral("wz_num"),
                    QStringLiteral("wz_money"), QStringLiteral("remark")};
    k.totalLabel = QStringLiteral("合计金额");
    k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                     {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                     {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                     {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                     {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                     {QStringLiteral("Wz_price"), QStringLiteral("均价")},
                     {QStringLiteral("Wz_money"), QStringLiteral("金额")},
                     {QStringLiteral("Remark"), QStringLiteral("备注")},
                     {QStringLiteral("Code"), QStringLiteral("单号")}};
}

// The caption is a parameter because kinds may name the price differently; the column behind it is
// Wz_price whatever the caption says.
QList<documents::PrintColumn> pricedPrintColumns(const QString& priceCaption)
{
    return {{QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 44, ColumnText::Name},
            {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 30, ColumnText::Name},
            {QStringLiteral("单位"), QStringLiteral("wz_unit"), 16, ColumnText::Name},
            {QStringLiteral("数量"), QStringLiteral("Wz_num"), 22, ColumnText::Figure},
            {priceCaption, QStringLiteral("Wz_price"), 22, ColumnText::Figure},
            {QStringLiteral("金额"), QStringLiteral("Wz_money"), 26, ColumnText::Figure},
            {QStringLiteral("备注"), QStringLiteral("Remark"), 30, ColumnText::Name}};
}

double sumQuantity(db::Connection& c, const QString& workTable)
{
    return documents::storedSum(c, workTable, QStringLiteral("wz_num"));
}

// Fills in what such prints have in common; rows, columns and save behaviour are passed through
// unchanged. The title serves twice, alone in the heading and with 打印 added as the window caption.
documents::PrintLayout quantityPrint(const documents::PrintSave& save, const QString& formName, const QString& title, const QList<documents::PrintRow>& top,
                                     const QList<documents::PrintColumn>& columns,
                                     const QList<documents::PrintRow>& summary)
{
    documents::PrintLayout p;
    p.menuText = QStringLiteral("打印");
    p.formName = formName;
    p.caption = title + QStringLiteral("打印");
    // The braces stay in the text as a field to be filled in later, so the title is not final
    // here.
    p.title = QStringLiteral("{userunit.userunit}") + title;
    p.titleRows = top;
    p.columns = columns;
    p.summaryRows = summary;
    p.save = save;
    return p;
}

}  // namespace warehouse
