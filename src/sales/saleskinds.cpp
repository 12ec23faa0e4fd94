/*
 * Describes each sales document to the document base as one constant Kind: tables, columns,
 * checks, stock direction, options, texts and callbacks. The sale on account, cash sale, order,
 * retail sale and weighed sale start from showLike and then replace or clear what differs, so a
 * change there reaches each of them unless it is overridden; the return starts from an empty Kind.
 * Each Kind is built on the first call and shared from then on, so a returned reference stays
 * valid. The callbacks work on the connection and document handed to them: they give the total,
 * list stock shortages and write receipt rows.
 */
#include "saleskinds.h"

#include "amounts.h"
#include "salesprint.h"

#include "documents/save.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/table.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

namespace sales {

using documents::Document;
using documents::HeaderColumn;
using documents::Kind;
using documents::LineColumn;
using documents::Source;

namespace {

// The literals must be encoded as UTF-8, or the Chinese titles and status words come out garbled.
// The words stored in the database, such as the sale types, pass through here too and would no
// longer match existing rows.
QString S(const char* s) { return QString::fromUtf8(s); }

// Every line against the stock of the issuing warehouse (made inside the
// save unit, see Kind::stockCheck).
QStringList stockCovers(db::Connection& c, const Document& doc)
{
    // Reads the lines of the work table, not stored ones, and takes the warehouse from the store
    // box of the header, since the lines carry none of their own.
    return documents::stockShortage(c, doc.workTable, doc.controls.value(QStringLiteral("store")));
}

// Pairs of work table field and column title, in screen order. A kind that needs another column
// appends to its own gridColumns, which is a copy, so this shared list never changes.
const QList<QPair<QString, QString>>& salesGrid()
{
    static const QList<QPair<QString, QString>> columns = {
        {S("Wz_code"), S("商品代码")}, {S("Wz_name"), S("商品名称")}, {S("Wz_type"), S("规格/型号")},
        {S("Wz_unit"), S("计量单位")}, {S("Wz_num"), S("数量")},      {S("Wz_price"), S("价格")},
        {S("Rate"), S("折扣(%)")},      {S("wz_money"), S("金额")},      {S("tax_rate"), S("税率(%)")},
        {S("tax_money"), S("税款")},    {S("all_money"), S("小计")},     {S("Remark"), S("备注")},
        {S("Serial"), S("条形码")},     {S("Wzdml"), S("商品类别")},     {S("Code"), S("单号")}};
    return columns;
}

// What the sale on account and the cash sale share.
Kind showLike(const QString& type)
{
    // Fields not named below keep the defaults of Kind, and callers override after this call. An
    // empty type is for callers that replace both the header and the line list with ones that have
    // no type1.
    Kind k;
    // The cash sale and the weighed sale keep this key; the order and the retail sale set their
    // own.
    k.key = S("show");
    // SalesForm::fillArticle reads this: a picked article brings its tax rate along, while a
    // scanned or typed code leaves the rate on the line alone.
    k.taxRateFromPickerOnly = true;
    // Four kinds store into these two tables, so type1 is what tells their documents apart. A
    // column added for one of them has to suit the rows of the other three.
    k.headerTable = S("show_name");
    k.lineTable = S("show_all");
    k.templateTable = S("show1");
    // A plain name stands for a header value the user enters, and the checks and receipts look
    // several of them up in doc.controls under the same name. Renaming one here means renaming it
    // there. The header's wz_money takes the document total, whereas a line's wz_money is the
    // amount before tax.
    k.header = {{S("code"), Source::Number},
                {S("date1"), Source::Date},
                {S("input_date"), Source::InputDate},
                {S("name1")},
                {S("input_name"), Source::Operator},
                {S("store")},
                {S("xfdm"), Source::Partner},
                {S("explain")},
                {S("department")},
                {S("sfk")},
                {S("check_code")},
                {S("sk_name")},
                {S("wz_money"), Source::Total},
                {S("type1"), Source::Constant, type},
                {S("sk_department")},
                {S("fpdm")},
                {S("fphm")}};
    // The first name is the stored column, the second the work table column it is read from. An
    // empty second name marks a value that belongs to the document and not to the line: number,
    // date, warehouse and type.
    k.lines = {{S("code"), QString()},         {S("date1"), QString()},          {S("wz_code"), S("wz_code")},
               {S("wz_num"), S("wz_num")},     {S("wz_price"), S("wz_price")},   {S("rate"), S("rate")},
               {S("remark"), S("remark")},     {S("store"), QString()},          {S("wz_money"), S("wz_money")},
               {S("type1"), QString()},        {S("tax_rate"), S("tax_rate")},   {S("tax_money"), S("tax_money")},
               {S("all_money"), S("all_money")}};
    k.partnerTable = S("xfdm");
    k.partnerColumn = S("xfdm");
    // The direction in which a stored line moves the stock: -1 takes out, +1 brings in and 0
    // leaves it alone. A sold quantity of 5 therefore lowers the stock by 5, and giving it back
    // raises it by the same 5.
    k.stockSign = -1;
    // The same text as the header's type1, so the header and lines of one document carry the same
    // mark.
    k.lineType = type;
    // The lines keep the amounts their dialogs and grid changes wrote.
    k.recompute = [](db::Connection& c, const QString& work) { return columnTotal(c, work, S("all_money")); };
    // Only the receipt row the sale wrote under its own number goes with it.
    k.ownRows = {{S("show_sk"), {S("code"), S("show_code")}}};

    k.emptyNumber = S("销售单号不能为空");
    k.noDocuments = S("没有销售单");
    k.notFound = S("没有你要查找的销售单");

    // Titles and csvColumns run in parallel, twelve of each, so a new column must enter both lists
    // at the same position. Price stands before quantity here, the other way round from the grid.
    k.csvTitles = S("商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),金额,税率,税金,小计,备注");
    k.csvColumns = {S("wz_code"),  S("wz_name"),  S("wz_type"),   S("wz_unit"),   S("wz_price"),  S("wz_num"),
                    S("rate"),     S("wz_money"), S("tax_rate"),  S("tax_money"), S("all_money"), S("remark")};
    // Where an order is read from when it is imported into a sale. These are the tables reshowKind
    // writes, so their names and the columns listed below must agree with that kind.
    k.orderHeaderTable = S("reshow_name");
    k.orderLineTable = S("reshow_all");
    // The status word that marks an order as closed. It is compared as text, so it has to match
    // the word in the status column exactly; the weighed sale uses another one.
    k.orderClosed = S("已完成");
    k.orderColumn = S("reshow_code");
    k.orderLineColumns = {S("code"),     S("wz_code"),  S("wz_num"),    S("wz_price"),  S("rate"),
                          S("wz_money"), S("tax_rate"), S("tax_money"), S("all_money"), S("remark")};
    // A copy taken at this moment, not a link. A kind that later changes orderLineColumns must set
    // loadColumns itself, as the weighed sale does.
    k.loadColumns = k.orderLineColumns;
    k.blankZeros = {S("rate")};
    k.bomPriceColumn = S("show_price");
    // The rate is the percentage of the price that is charged, so 100 means no reduction: quantity
    // 2 at 30 stays 60. A rate of 0 would make the same line worth nothing.
    k.bomLineValues = {{S("rate"), 100}};

    k.dateLabel = S("销售日期");
    k.numberLabel = S("销售单号");
    k.departmentLabel = S("销售部门");
    k.personLabel = S("业务员");
    k.storeLabel = S("出仓仓库");
    k.partnerLabel = S("客户");
    k.orderLabel = S("由销售订单号导入");
    k.explainLabel = S("备注");
    // Copied from the shared list, so a caller may append to it or replace it freely.
    k.gridColumns = salesGrid();
    return k;
}

}  // namespace

// The sale on account. It sets no extraRows, so saving it writes no receipt row, which is its main
// difference from the cash sale. The static is initialised once even if two threads make the first
// call together.
const Kind& showKind()
{
    static const Kind kind = [] {
        using enum documents::Run;
        // The type has to be passed in here because showLike puts it in two places, the header
        // constant and lineType.
        Kind k = showLike(S("销售"));
        k.caption = S("销售单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        // The list replaces the whole set of checks and shares nothing with the other kinds, so a
        // test meant for several sales has to be added to each of their lists. The number is
        // tested for being present before it is looked up among the stored ones.
        k.checks = {required(InChain, S("code"), S("销售单号不能为空")),
                    exists(InChain, S("此销售单号已经存在，不能存盘")),
                    required(InChain, S("department"), S("销售部门不能为空")),
                    required(InChain, S("name1"), S("业务员不能为空")),
                    required(InChain, S("store"), S("出仓仓库不能为空")),
                    required(InChain, S("xfdm"), S("客户不能为空")),
                    required(InChain, S("sk_department"), S("收款部门不能为空")),
                    explainAtMost(Always, 120, S("说明超过120个字符，不能存盘")),
                    numberLength(Always, S("销售单号长度必须大于4位")),
                    numberDigits(Always, S("销售单号最后4位必须为数字")),
                    lineNames(Always, S("商品名称不能为空"))};
        k.scan = documents::Scan::ArticleOnly;  // the barcode line takes no quantity
        // The edit buttons; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // no stored document leaves its stock behind
        k.afterDeletion = documents::AfterDeletion::TheDay;
        // Designated initializers must follow the order in which Import declares its members, or
        // the code does not compile. A member left out takes its default.
        k.import = documents::Import{
            .asks = true,
            .closesAlways = true,
            .done = S("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::AsInFile,  // the file's names as they are
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // The receiving department and the order box keep their text.
        k.headerReset = documents::HeaderReset{.keeps = {S("sk_department"), S("reshow_code")}};
        k.storedGrid = documents::StoredGrid::ReadOnly;
        // Every update of a line is addressed by its article; a number of
        // another sales kind shows its lines, and its save is refused.
        k.articleUpdate = documents::ArticleUpdate::LineValues;
        // Fits the update by article above: were a repeated scan to add a second line, a change on
        // either would give both the same values, quantity included.
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing only after an order's lines came in.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = true};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        k.otherKindNumber = documents::OtherKindNumber::ItsLines;
        // Appended to the shared columns, so of these kinds only this one stores the order's
        // number in its header.
        k.header << HeaderColumn{S("reshow_code")};
        // The outbound limit decides for 存盘; each print entry states its own.
        k.stockCheck = [](db::Connection& c, const Document& doc) {
            // An empty list means no shortage to the caller, so it serves both when the test is
            // not wanted and when the stock suffices. The test of the document comes first, which
            // spares the stock query when it is not needed.
            return documents::testsStock(doc, documents::StockTest::AsOutboundLimit) ? stockCovers(c, doc) : QStringList();
        };
        // Added to this kind's own copy of the grid list; the cash sale and the order do not show
        // it.
        k.gridColumns << QPair<QString, QString>{S("n_code"), S("n_code")};
        k.noData = S("没有数据, 不能存盘");
        k.saveFailed = S("数据库出错,恢复原来数据库");
        // Runs while the static above is still being built, so the print list must not call
        // showKind itself: entering the initialisation again from inside is undefined behaviour.
        // The same holds for the print lists of the other kinds.
        k.prints = showPrints();
        return k;
    }();
    return kind;
}

namespace {

// Finds the code by the customer's full name, which is what the document holds in partnerName. An
// empty name returns at once and so cannot match a customer stored without a name. Among equal
// names the lowest row id comes first.
QString customerCode(db::Connection& c, const QString& name)
{
    if (name.isEmpty())
        return QString();
    return c.scalar(QStringLiteral("select code from xfdm where unitname=? order by %1").arg(db::kRowId), {name}).toString();
}

// One show_sk row: the whole total received, under the sale's own number.
void insertReceipt(db::Connection& c, const Document& doc, double total, const QString& lx, const QString& source,
                   const QString& check, const QString& remark, const QString& person, const QString& type)
{
    // Read together with values below: the lists are matched by position, sixteen entries each.
    // Adding a column to one without the other shifts what follows into the wrong columns or reads
    // past the end of the shorter list.
    const QStringList columns = {S("code"),      S("sk_date"),   S("all_money"),  S("sk_money"),   S("sk_lx"),
                                 S("sk_source"), S("sk_check"),  S("remark"),     S("show_code"),  S("name1"),
                                 S("input_name"), S("sk_type"),  S("show_date"),  S("input_date"), S("department"),
                                 S("xfdm")};
    // The total goes in twice, as the amount due and the amount received, so the receipt stands as
    // paid in full. The number also goes in twice, as code and show_code, and that is the pair
    // showLike names in ownRows to find this row again when the sale is deleted.
    const QVariantList values = {doc.number, doc.date,   total,        total,  lx,
                                 source,     check,      remark,       doc.number, person,
                                 doc.operatorName,       type,         doc.date,   doc.inputDate,
                                 doc.controls.value(S("department")), customerCode(c, doc.partnerName)};
    QStringList marks;
    QVariantList coerced;
    // One placeholder per column, so three columns would give ?,?,?. Values come from header boxes
    // as text or from the document as dates and numbers, so each is fitted to its own column of
    // show_sk before it is bound.
    for (int i = 0; i < columns.size(); ++i) {
        marks << S("?");
        coerced << c.coerce(S("show_sk"), columns[i], values[i]);
    }
    // Only the fixed column names are put into the statement text; the values are bound. Nothing
    // is caught here, so a failed insert reaches the caller and the save does not go on as if the
    // receipt existed.
    c.exec(QStringLiteral("insert into show_sk(%1) values(%2)").arg(columns.join(','), marks.join(',')), coerced);
}

}  // namespace

// Called through extraRows with the document's total. The payment method is stored both as the
// kind and as the type of the receipt, the source stays empty, and the person is the salesman of
// the header, not the operator. Unlike the retail receipt it does not test the total, so a total
// of 0 writes a row as well.
void writeCashReceipt(db::Connection& c, const Document& doc, double total)
{
    const QString payment = doc.controls.value(S("sfk"));
    insertReceipt(c, doc, total, payment, QString(), doc.controls.value(S("check_code")),
                  doc.controls.value(S("explain")), doc.controls.value(S("name1")), payment);
}

// Kind and source of the receipt come from boxes of their own here, and the person is the
// operator, as in the retail header. The cheque and the remark stay empty, in line with the empty
// constants that header stores.
void writeRetailReceipt(db::Connection& c, const Document& doc, double total)
{
    // A sale worth nothing, or a negative one, brings in no money and leaves no receipt row: 0 and
    // -5 stop here, 0.01 goes on.
    if (total <= 0)
        return;
    insertReceipt(c, doc, total, doc.controls.value(S("sk_lx")), doc.controls.value(S("sk_source")), QString(),
                  QString(), doc.operatorName, doc.controls.value(S("sfk")));
}

// The cash sale: the same tables and amounts as the sale on account, told apart by its type, with
// the receipt written along with the document. The two kinds repeat many settings, so a change to
// one usually needs a look at the other.
const Kind& showXkKind()
{
    static const Kind kind = [] {
        using enum documents::Run;
        Kind k = showLike(S("现款"));
        k.caption = S("现款销售单");
        // The cash sale keeps its caption as designed.
        k.captionSuffix = ui::CaptionSuffix::None;
        // Only this text is replaced; the messages for an empty number and for a document not
        // found remain those of showLike.
        k.noDocuments = S("没有现款销售单");
        // The same tests in the same order as the sale on account; only the first two messages
        // name the cash sale.
        k.checks = {required(InChain, S("code"), S("现款销售单号不能为空")),
                    exists(InChain, S("此现款销售单号已经存在，不能存盘")),
                    required(InChain, S("department"), S("销售部门不能为空")),
                    required(InChain, S("name1"), S("业务员不能为空")),
                    required(InChain, S("store"), S("出仓仓库不能为空")),
                    required(InChain, S("xfdm"), S("客户不能为空")),
                    required(InChain, S("sk_department"), S("收款部门不能为空")),
                    explainAtMost(Always, 120, S("说明超过120个字符，不能存盘")),
                    numberLength(Always, S("销售单号长度必须大于4位")),
                    numberDigits(Always, S("销售单号最后4位必须为数字")),
                    lineNames(Always, S("商品名称不能为空"))};
        k.scan = documents::Scan::ArticleOnly;  // the barcode line takes no quantity
        // The edit buttons, under the sales right; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // no stored document leaves its stock behind
        k.afterDeletion = documents::AfterDeletion::TheDay;
        // The same import as for the sale on account: the file's article names are kept and the
        // amounts are computed again after reading.
        k.import = documents::Import{
            .asks = true,
            .closesAlways = true,
            .done = S("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::AsInFile,  // the file's names as they are
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // The receiving department goes as well; the order box keeps its text.
        k.headerReset = documents::HeaderReset{.keeps = {S("reshow_code")}};
        k.storedGrid = documents::StoredGrid::ReadOnly;
        // Every update of a line is addressed by its article; a number of
        // another sales kind shows its lines, and its save is refused.
        k.articleUpdate = documents::ArticleUpdate::LineValues;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing only after an order's lines came in.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = true};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        k.otherKindNumber = documents::OtherKindNumber::ItsLines;
        // Set for this kind and for the return; the kinds that do not set it keep the default of
        // Kind.
        k.numberPrefix = S("xk");
        k.emptyDepartment = S("部门不能为空");
        // Stores the whole total as received under the sale's number. The matching ownRows entry
        // in showLike takes that row away again with the sale, so the two have to name the same
        // columns.
        k.extraRows = writeCashReceipt;
        // 存盘 never checks the stock; the save of a print does (its entries say).
        k.stockCheck = [](db::Connection& c, const Document& doc) {
            // The second argument is what counts when the save itself asks for nothing special: no
            // test here, the outbound limit for the sale on account, the stock on hand for retail.
            return documents::testsStock(doc, documents::StockTest::None) ? stockCovers(c, doc) : QStringList();
        };
        k.noData = S("没有数据,不能存盘");
        k.saveFailed = S("数据库出错,恢复原来数据库");
        k.prints = showXkPrints();
        return k;
    }();
    return kind;
}

// The order starts as a sale and has taken away whatever books goods or money. A field added to
// showLike for real sales is therefore inherited here too and must be cleared if an order has no
// use for it. The remark may have 80 characters against 120 in a sale, and neither a warehouse nor
// a receiving department is asked for.
const Kind& reshowKind()
{
    static const Kind kind = [] {
        using enum documents::Run;
        // No type is needed, since orders have tables of their own and both column lists are
        // replaced below.
        Kind k = showLike(QString());
        k.key = S("reshow");
        k.caption = S("销售订单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        k.headerTable = S("reshow_name");
        k.lineTable = S("reshow_all");
        k.templateTable = S("reshow1");
        // Has no type1, warehouse or payment columns, and adds the jh_date and status columns. A
        // sale reads these tables when it imports an order, so the stored form matters beyond this
        // kind.
        k.header = {{S("code"), Source::Number},      {S("date1"), Source::Date},
                    {S("input_date"), Source::InputDate}, {S("name1")},
                    {S("input_name"), Source::Operator}, {S("xfdm"), Source::Partner},
                    {S("explain")},                     {S("department")},
                    {S("wz_money"), Source::Total},     {S("jh_date")},
                    {S("status")}};
        // The lines keep the tax and amount columns of a sale, because an import copies them
        // straight into the sale's work table; a column dropped here would be missing there.
        k.lines = {{S("code"), QString()},      {S("date1"), QString()},        {S("wz_code"), S("wz_code")},
                   {S("wz_num"), S("wz_num")},  {S("wz_price"), S("wz_price")}, {S("rate"), S("rate")},
                   {S("remark"), S("remark")},  {S("wz_money"), S("wz_money")}, {S("tax_rate"), S("tax_rate")},
                   {S("tax_money"), S("tax_money")}, {S("all_money"), S("all_money")}};
        // An order only records what is wanted, so neither saving nor deleting it changes the
        // stock.
        k.stockSign = 0;
        // Without this, deleting an order would also delete the receipt of a sale that happens to
        // bear the same number. Orders and sales lie in different tables, so equal numbers are
        // possible, and the inherited rule matches on the number alone.
        k.ownRows.clear();
        // With no goods leaving there is no shortage to find, and an order for more than the stock
        // holds can be saved.
        k.stockCheck = nullptr;
        // The order on screen is saved again under its number; a stored
        // order it did not show is never replaced.
        k.replaceLoaded = true;
        k.emptyNumber = S("销售订单号不能为空");
        k.noDocuments = S("没有销售订单");
        k.notFound = S("没有你要查找的销售订单");
        // The status is emptied; the dates and the customer code stay.
        k.headerReset = documents::HeaderReset{.keeps = {}};
        // Whether the lines of a stored order can be changed depends on its status, while the sale
        // on account, the cash sale and the retail sale are read-only once stored.
        k.storedGrid = documents::StoredGrid::ByStatus;
        // No existence check in the Part: it keeps a new order from
        // replacing a stored one it did not show.
        k.checks = {required(InChain, S("code"), S("销售订单号不能为空")),
                    exists(InChain, S("此销售订单号已经存在，不能存盘")),
                    required(InChain, S("department"), S("销售部门不能为空")),
                    required(InChain, S("name1"), S("业务员不能为空")),
                    required(InChain, S("xfdm"), S("客户不能为空")),
                    explainAtMost(Always, 80, S("说明超过80个字符，不能存盘")),
                    numberLength(Always, S("销售订单号长度必须大于4位")),
                    numberDigits(Always, S("销售订单号最后4位必须为数字")),
                    lineNames(Always, S("商品名称不能为空"))};
        k.scan = documents::Scan::ArticleOnly;  // the barcode line takes no quantity
        // 增加商品 and 编辑商品 change only the work table: open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::NewDocument,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // an order moves no stock
        k.afterDeletion = documents::AfterDeletion::TheDay;
        k.import = documents::Import{
            .asks = true,
            .closesAlways = true,
            .done = S("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::AsInFile,  // the file's names as they are
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // Every update of a line is addressed by its article.
        k.articleUpdate = documents::ArticleUpdate::LineValues;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box never takes typing.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = false};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        // An order is not itself made from an order, so the source inherited from the sale is
        // removed. loadColumns stays, because stored orders are still read back through it.
        k.orderHeaderTable.clear();
        k.orderColumn.clear();
        k.dateLabel = S("订单日期");
        k.numberLabel = S("订单单号");
        // The order header has no store column, so there is no warehouse box to label.
        k.storeLabel.clear();
        k.gridColumns = salesGrid();
        k.noData = S("没有数据, 不能存盘");
        k.saveFailed = S("数据库出错,恢复原来数据库");
        k.prints = reshowPrints();
        return k;
    }();
    return kind;
}

// The return of goods by a customer. It is built from an empty Kind and not from showLike, so a
// change made there for the sales does not arrive here and has to be repeated if returns need it.
const Kind& toxfKind()
{
    static const Kind kind = [] {
        using enum documents::Run;
        Kind k;
        k.key = S("toxf");
        k.caption = S("销售退货退款单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        k.headerTable = S("toxf_name");
        k.lineTable = S("toxf_all");
        k.templateTable = S("toxf1");
        // The total is stored as all_money here, while the sale headers call it wz_money. Code
        // that reads both tables has to use the right name for each.
        k.header = {{S("code"), Source::Number},      {S("date1"), Source::Date},
                    {S("input_date"), Source::InputDate}, {S("name1")},
                    {S("input_name"), Source::Operator}, {S("store")},
                    {S("xfdm"), Source::Partner},        {S("explain")},
                    {S("department")},                   {S("all_money"), Source::Total},
                    {S("show_code")}};
        // A return carries no tax columns, so a line's wz_money is its full amount.
        k.lines = {{S("code"), QString()},     {S("date1"), QString()},        {S("wz_code"), S("wz_code")},
                   {S("wz_num"), S("wz_num")}, {S("wz_price"), S("wz_price")}, {S("rate"), S("rate")},
                   {S("remark"), S("remark")}, {S("store"), QString()},        {S("wz_money"), S("wz_money")}};
        k.partnerTable = S("xfdm");
        k.partnerColumn = S("xfdm");
        // Returned goods come back into the warehouse: a line of 3 raises the stock by 3. That
        // leaves no shortage to test, and no stockCheck is set.
        k.stockSign = +1;
        // Sums wz_money where the sales sum all_money, since these lines have no separate total
        // with tax. Lines of 90 and 10 give 100.
        k.recompute = [](db::Connection& c, const QString& work) { return columnTotal(c, work, S("wz_money")); };
        // Deleting a return takes the in_tk rows with its number along. One column is enough for
        // the match here, while show_sk needs two.
        k.ownRows = {{S("in_tk"), {S("code")}}};
        k.numberPrefix = S("xfdm");
        k.emptyNumber = S("退货退款退款单号不能为空");
        k.noDocuments = S("没有销售退货退款单");
        k.notFound = S("没有你要查找的销售单");
        // The sales-number box is emptied; the customer code is no header column.
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::Writable;
        // The existence test comes first and the test for an empty number only after department,
        // person and customer, which differs from the sales. Reordering the entries would change
        // the order in which the tests are made.
        k.checks = {exists(InChain, S("此退货退款单号已经存在，不能存盘")),
                    required(InChain, S("department"), S("部门不能为空")),
                    required(InChain, S("name1"), S("经手人不能为空")),
                    required(InChain, S("xfdm"), S("客户不能为空")),
                    required(InChain, S("code"), S("退货退款单号不能为空")),
                    required(InChain, S("store"), S("储存仓库不能为空")),
                    explainAtMost(Always, 80, S("说明超过80个字符，不能存盘")),
                    numberLength(Always, S("退货退款单号长度必须大于4位")),
                    numberDigits(Always, S("退货退款单号最后4位必须为数字"))};  // a return tests no article names
        k.scan = documents::Scan::ArticleOnly;  // the barcode line takes no quantity
        // The edit buttons; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // no stored document leaves its stock behind
        k.afterDeletion = documents::AfterDeletion::TheRowInPlace;
        // Differs from the sale's import in two points: the article names come from the master
        // data and not from the file, and the window is not closed in every case.
        k.import = documents::Import{
            .asks = true,
            .closesAlways = false,
            .done = S("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // Every update of a line is addressed by its article.
        k.articleUpdate = documents::ArticleUpdate::LineValues;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing only after a sale's lines came in.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = true};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        k.csvTitles = S("商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),金额,备注");
        // Nine columns in the order of the nine titles above; there is no tax group between amount
        // and remark.
        k.csvColumns = {S("wz_code"), S("wz_name"), S("wz_type"), S("wz_unit"), S("wz_price"),
                        S("wz_num"),  S("rate"),    S("wz_money"), S("remark")};
        // Written out because there are no order columns to copy. It names only columns that the
        // line list above stores, so the tax fields of a sale have no place in it.
        k.loadColumns = {S("code"), S("wz_code"), S("wz_num"), S("wz_price"), S("rate"), S("wz_money"), S("remark")};
        k.blankZeros.clear();
        k.noData = S("没有数据,不能存盘");
        k.saveFailed = S("数据库出错,恢复原来数据库");
        k.bomPriceColumn = S("show_price");
        k.dateLabel = S("退货日期");
        k.numberLabel = S("退货单号");
        k.departmentLabel = S("部门");
        k.personLabel = S("经手人");
        k.storeLabel = S("储存仓库");
        k.partnerLabel = S("客户");
        k.explainLabel = S("说明");
        k.gridColumns = {{S("Wz_code"), S("商品代码")}, {S("Wz_name"), S("商品名称")}, {S("Wz_type"), S("规格/型号")},
                         {S("Wz_unit"), S("计量单位")}, {S("Wz_price"), S("价格")},     {S("Wz_num"), S("数量")},
                         {S("Rate"), S("折扣(%)")},      {S("wz_money"), S("金额")},    {S("Remark"), S("备注")},
                         {S("Code"), S("单号")}};
        k.prints = toxfPrints();
        return k;
    }();
    return kind;
}

// The retail sale at the counter. It shares the sale tables under its own type but has its own
// key, shorter lists without tax, and a receipt whose kind and source the cashier chooses.
const Kind& showLsKind()
{
    static const Kind kind = [] {
        using enum documents::Run;
        Kind k = showLike(S("零售"));
        k.key = S("show_ls");
        k.caption = S("前台零售");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        // Replaces the shared list. The operator fills both name1 and input_name, and explain,
        // check_code and sk_name are stored as empty constants because nobody enters them here.
        // table1, sk_lx and sk_source exist only in this header.
        k.header = {{S("code"), Source::Number},
                    {S("date1"), Source::Date},
                    {S("input_date"), Source::InputDate},
                    {S("name1"), Source::Operator},
                    {S("input_name"), Source::Operator},
                    {S("store")},
                    {S("xfdm"), Source::Partner},
                    {S("explain"), Source::Constant, QString()},
                    {S("department")},
                    {S("sfk")},
                    {S("check_code"), Source::Constant, QString()},
                    {S("sk_name"), Source::Constant, QString()},
                    {S("wz_money"), Source::Total},
                    {S("table1")},
                    {S("type1"), Source::Constant, S("零售")},
                    {S("sk_lx")},
                    {S("sk_source")}};
        // No tax columns and no all_money, so the amount of a line is wz_money. The total must not
        // come from the sum showLike sets, which reads all_money.
        k.lines = {{S("code"), QString()},     {S("date1"), QString()},        {S("wz_code"), S("wz_code")},
                   {S("wz_num"), S("wz_num")}, {S("wz_price"), S("wz_price")}, {S("rate"), S("rate")},
                   {S("remark"), S("remark")}, {S("store"), QString()},        {S("wz_money"), S("wz_money")},
                   {S("type1"), QString()}};
        // 小计: the lines' amounts, each from quantity x price x discount; a
        // quantity typed into the grid has no handler of its own.
        k.recompute = [](db::Connection& c, const QString& work) { return recomputeLines(c, work, Pricing::Retail); };
        // Writes the receipt row only when the total is above zero, so a sale of nothing is stored
        // without one.
        k.extraRows = writeRetailReceipt;
        k.stockCheck = [](db::Connection& c, const Document& doc) {
            // The stock on hand is the measure here unless the document asks for another test; the
            // list of shortages is made exactly as for the other sales.
            return documents::testsStock(doc, documents::StockTest::OnHand) ? stockCovers(c, doc) : QStringList();
        };
        // The salesman is not tested, as the operator is stored in his place. The sk_lx, sfk and
        // sk_source boxes must be filled because the receipt row copies them, and table1 because
        // the header stores it.
        k.checks = {required(InChain, S("code"), S("销售单号不能为空")),
                    exists(InChain, S("此销售单号已经存在，不能存盘")),
                    required(InChain, S("department"), S("销售部门不能为空")),
                    required(InChain, S("store"), S("出仓仓库不能为空")),
                    required(InChain, S("xfdm"), S("客户不能为空")),
                    required(InChain, S("sk_lx"), S("收款类型空，不能存盘")),
                    required(InChain, S("sfk"), S("收款方式空，不能存盘")),
                    required(InChain, S("sk_source"), S("收款来源空，不能存盘")),
                    required(InChain, S("table1"), S("收款台编号空，不能存盘")),
                    // Retail has no remark and tests no article names.
                    numberLength(Always, S("销售单号长度必须大于4位")),
                    numberDigits(Always, S("销售单号最后4位必须为数字"))};
        // Each scan stands for one piece, so no quantity has to be typed at the counter; the other
        // kinds leave the quantity to the user.
        k.scan = documents::Scan::QuantityOne;
        // 删除本单 drops only the sale on screen: open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::NewDocument,
                           documents::EditButton::DeleteLine};
        k.deletion = documents::Deletion::GivesStockBack;  // the window discards only; a removal gives the stock back
        k.afterDeletion = documents::AfterDeletion::TheDay;
        k.import = documents::Import{
            .asks = true,
            .closesAlways = false,
            .done = S("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalEmpty;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::NoNumber;
        // Its window clears its own header.
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::ReadOnly;
        k.noData = S("没有数据,不能存盘");
        k.saveFailed = S("数据库出错,恢复原来数据库");
        k.noDocuments = S("没有零售单");
        k.prints.clear();
        return k;
    }();
    return kind;
}

// Works out each line of the weighed sale and returns the document total. Example: jz_num 100,
// kz_num 4, price 2.5 and tax rate 13 give a weight of 96, an amount of 240.00, a tax of 31.20 and
// a line total of 271.20. An empty table skips the loop and goes straight to the sum.
double recomputeWeighed(db::Connection& c, const QString& workTable)
{
    // The row id is read along so that each result goes back to its own row; two lines may hold
    // the same article with different weights, so the article code would not do.
    db::Query q(QStringLiteral("select %1, jz_num, kz_num, wz_price, tax_rate from %2 order by %1").arg(db::kRowId, workTable),
                {}, &c);
    q.open();
    // Built once, as only the bound values change from row to row. The table and row id names
    // cannot be bound and are put into the text.
    const QString update =
        QStringLiteral("update %1 set wz_num=?, wz_money=?, tax_money=?, all_money=? where %2=?").arg(workTable, db::kRowId);
    for (int row = 0; row < q.recordCount(); ++row) {
        // The settlement weight is always derived, so a value typed into wz_num is overwritten at
        // the next run. A deduction above the weight gives a negative result, which is carried on
        // as it is.
        const double w = q.valueAt(row, S("jz_num")).asDouble() - q.valueAt(row, S("kz_num")).asDouble();
        const double p = q.valueAt(row, S("wz_price")).asDouble();
        // Multiplied in long double so that, where that type is wider, the product is not rounded
        // to double before lineAmount rounds the money. Otherwise an amount close to half a cent
        // could fall to the wrong side.
        const long double product = static_cast<long double>(w) * p;
        // lineAmount is handed hundredths: 240 goes in as 24000.
        const double money = helpers::lineAmount(product * 100);
        // The rate is a percentage, so multiplying by it gives hundredths already: 240 x 13 =
        // 3120, that is 31.20. A further factor of 100 would make the tax a hundred times too
        // large.
        const double tax = helpers::lineAmount(product * q.valueAt(row, S("tax_rate")).asDouble());
        // The line total adds the two rounded parts, so the stored columns agree with each other.
        // The values follow the order of the placeholders, with the row id last for the where
        // clause.
        c.exec(update, {w, money, tax, money + tax, q.rowIdAt(row)});
    }
    // Summed from the table after the updates, so the document total equals the sum of the stored
    // line totals and not of unrounded products.
    return columnTotal(c, workTable, S("all_money"));
}

// The weighed sale. It uses the sale tables and inherits the receipt rule and order import, but
// replaces the columns, the pricing and the direction of the stock.
const Kind& showTieKind()
{
    static const Kind kind = [] {
        using enum documents::Run;
        // Neither list below has a type1 column, so the empty type is never stored.
        Kind k = showLike(QString());
        k.caption = S("销售单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        // The total goes to all_money as the charged total, where the other sales store the plain
        // total in wz_money. bj_code, fh_name, zxmt, qt_money and qt_add_money are each named
        // again in the checks below and must keep the same spelling.
        k.header = {{S("code"), Source::Number},      {S("date1"), Source::Date},
                    {S("input_date"), Source::InputDate}, {S("name1")},
                    {S("input_name"), Source::Operator}, {S("store")},
                    {S("xfdm"), Source::Partner},        {S("explain")},
                    {S("department")},                   {S("all_money"), Source::ChargedTotal},
                    {S("bj_code")},                      {S("bg_date")},
                    {S("cc_code")},                      {S("fh_name")},
                    {S("zxmt")},                         {S("qt_money")},
                    {S("sfk_type")},                     {S("fh_address")},
                    {S("qt_add_money")}};
        // Both weights are stored beside the settlement weight, so a loaded document can be
        // computed again from them. There is no rate column: recomputeWeighed knows no discount.
        k.lines = {{S("code"), QString()},         {S("date1"), QString()},      {S("wz_code"), S("wz_code")},
                   {S("jz_num"), S("jz_num")},     {S("kz_num"), S("kz_num")},   {S("wz_num"), S("wz_num")},
                   {S("wz_price"), S("wz_price")}, {S("tax_rate"), S("tax_rate")}, {S("remark"), S("remark")},
                   {S("store"), QString()},        {S("wz_money"), S("wz_money")}, {S("tax_money"), S("tax_money")},
                   {S("all_money"), S("all_money")}};
        // Its documents carry no kind mark among the marked sales.
        k.unmarkedAmongMarked = true;
        // Weighed goods come in: the settlement weight adds to the stock.
        k.stockSign = +1;
        // Replaces the plain sum of showLike, which would return amounts that no longer fit after
        // a weight was changed.
        k.recompute = recomputeWeighed;
        // Goods that come in cannot run short, so a save is not held up by the stock.
        k.stockCheck = nullptr;
        k.checks = {exists(InChain, S("此销售单号已经存在，不能存盘")),
                    required(InChain, S("department"), S("部门空，不能存盘")),
                    required(InChain, S("name1"), S("经手人空，不能存盘")),
                    required(InChain, S("store"), S("销售仓库空，不能存盘")),
                    required(InChain, S("xfdm"), S("客户空，不能存盘")),
                    required(InChain, S("code"), S("销售单号空，不能存盘")),
                    required(InChain, S("bj_code"), S("报检单号空，不能存盘")),
                    required(InChain, S("fh_name"), S("复核员空，不能存盘")),
                    required(InChain, S("zxmt"), S("装卸码头空，不能存盘")),
                    required(InChain, S("qt_money"), S("其它用款空，不能存盘")),
                    ownCheck(InChain,
                             [](db::Connection&, const Document& doc) {
                                 // An empty box has been named by the required test just before;
                                 // this one is for text that is no number. The box is read as
                                 // text, so the test belongs before its value is used in a sum.
                                 return grobalsForm->isfloat(doc.controls.value(S("qt_money")))
                                            ? QStringList()
                                            : QStringList{S("其它用款输入错,不能存盘")};
                             }),
                    explainAtMost(Always, 80, S("说明超过80个字符，不能存盘")),
                    ownCheck(Always,
                             [](db::Connection&, const Document& doc) {
                                 const QString add = doc.controls.value(S("qt_add_money"));
                                 // Emptiness and format are tested in one entry, so an empty box
                                 // yields its own message and not the one about a wrong number as
                                 // well.
                                 if (add.isEmpty())
                                     return QStringList{S("其它加款空，不能存盘")};
                                 return grobalsForm->isfloat(add) ? QStringList()
                                                                  : QStringList{S("其它加款输入错,不能存盘")};
                             }),
                    numberLength(Always, S("销售单号长度必须大于4位")),
                    numberDigits(Always, S("销售单号最后4位必须为数字"))};
        k.scan = documents::Scan::ArticleOnly;  // the barcode line takes no quantity
        // 增加商品 and 编辑商品 are open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::NewDocument,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // no stored document leaves its stock behind
        k.afterDeletion = documents::AfterDeletion::TheRowInPlace;
        // Unlike the other kinds this import does not ask first, and it handles short lines in
        // order instead of moving the last value to the last column.
        k.import = documents::Import{
            .asks = false,
            .closesAlways = true,
            .done = S("数据导入完毕"),
            .names = documents::Import::Names::AsInFile,  // the file's names as they are
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::InOrder};
        k.departmentChoice = documents::DepartmentChoice::FirstNumberWhenEmpty;
        k.personList = documents::PersonList::DepartmentOrTypedQuiet;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalEmpty;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::NoNumber;
        // Every scan adds a line; a value typed on a line holds for every line
        // of its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        // Each weighing may have a line of its own even for the same article.
        // SalesForm::lineChanged copies whole lines only under LineValues, so with EditedValue it
        // does not give every weighing the same weights.
        k.scanRepeat = documents::ScanRepeat::AddsLine;
        k.scanBox = documents::ScanBox::Cleared;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing only after an order's lines came in.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = true};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::Picks;
        k.notFound = S("没有你要查找的进货单");
        // The reviewer and the order box keep their text.
        k.headerReset = documents::HeaderReset{.keeps = {S("fh_name"), S("reshow_code")}};
        k.storedGrid = documents::StoredGrid::Writable;
        k.csvTitles = S("商品代码,商品名称,商品规格,计量单位,单价,净重,扣重,结算重量,金额,税率(％),税额,小计,备注");
        // Thirteen columns against the thirteen titles above: the weight, the deduction and the
        // settlement weight take the place of quantity and discount.
        k.csvColumns = {S("wz_code"),  S("wz_name"),  S("wz_type"),  S("wz_unit"),   S("wz_price"),
                        S("jz_num"),   S("kz_num"),   S("wz_num"),   S("wz_money"),  S("tax_rate"),
                        S("tax_money"), S("all_money"), S("remark")};
        // Has to be set again, because the list copied in showLike names the discount, which these
        // lines do not store, and lacks the two weights.
        k.loadColumns = {S("code"),     S("wz_code"),  S("jz_num"),    S("kz_num"),    S("wz_num"), S("wz_price"),
                         S("tax_rate"), S("remark"),   S("wz_money"),  S("tax_money"), S("all_money")};
        k.orderHeaderTable = S("reshow_name");
        // Orders imported here are closed with a different word than in the other sales, so a test
        // for closed orders must use the kind's own word.
        k.orderClosed = S("已发货");
        // The discount and the tax amount of the order are not taken over: this kind has no
        // discount column, and recomputeWeighed works out the tax from the rate.
        k.orderLineColumns = {S("code"),     S("wz_code"),  S("wz_num"),   S("wz_price"),
                              S("tax_rate"), S("wz_money"), S("all_money"), S("remark")};
        k.orderColumn = S("reshow_code");
        k.blankZeros = {S("tax_rate")};
        k.storeLabel = S("销售仓库");
        k.personLabel = S("经手人");
        k.orderLabel = S("销售订单号导入");
        k.explainLabel = S("说明");
        // Replaces the shared grid list and leaves out the tax columns, which are still computed,
        // stored and exported.
        k.gridColumns = {{S("Wz_code"), S("商品代码")}, {S("Wz_name"), S("商品名称")}, {S("Wz_unit"), S("计量单位")},
                         {S("jz_num"), S("净重")},      {S("kz_num"), S("扣杂")},      {S("Wz_num"), S("结算重量")},
                         {S("Wz_price"), S("价格")},    {S("wz_money"), S("金额")},    {S("Remark"), S("备注")}};
        k.noData = S("没有数据, 不能存盘");
        k.saveFailed = S("数据库出错,恢复原来数据库");
        k.prints = showTiePrints();
        return k;
    }();
    return kind;
}

}  // namespace sales
