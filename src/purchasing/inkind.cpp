/*
 * Describes the stock-in document as one Kind value, which a document window takes to know its
 * tables, columns, checks, messages, order import and prints. Nearly all of it is data; the
 * behaviour plugged in is the recomputation with tax and the withdrawal of an order's delivery
 * mark. Several lists name the same columns for different steps (saving, loading, order import,
 * export, grid), so a new column usually has to be entered in more than one of them. The print
 * layouts come from inPrints().
 */
#include "inkind.h"

#include "in_gy.h"
#include "inprint.h"

#include "documents/save.h"

namespace purchasing {

using documents::HeaderColumn;
using documents::LineColumn;
using documents::Source;

const documents::Kind& inKind()
{
    // The lambda runs once, on the first call; later calls return the same object. Building it
    // this late also means that the text constants inPrints() uses are ready, as long as nothing
    // calls inKind() during static initialisation.
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k;
        k.key = QStringLiteral("in");
        k.caption = QStringLiteral("进仓单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        k.headerTable = QStringLiteral("in_name");
        k.lineTable = QStringLiteral("in_all");
        k.templateTable = QStringLiteral("in1");
        // An entry with a Source says where its value comes from, such as the number, the operator
        // or the total; an entry with a name alone takes the default source of HeaderColumn.
        k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                    {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                    {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("store")},
                    {QStringLiteral("gfdm"), Source::Partner},       {QStringLiteral("explain")},
                    {QStringLiteral("department")},                  {QStringLiteral("buy1_code")},
                    {QStringLiteral("all_money"), Source::Total}};
        // Each pair is a column of in_all and its counterpart in the work table. code, date1 and
        // store name no counterpart; they also stand in the header list above. They have to stay
        // in the line rows because the purchase journal reads l.code, l.date1 and l.store from
        // there.
        k.lines = {{QStringLiteral("code"), QString()},        {QStringLiteral("date1"), QString()},
                   {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
                   {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
                   {QStringLiteral("wz_price"), QStringLiteral("wz_price")},
                   {QStringLiteral("tax_rate"), QStringLiteral("tax_rate")},
                   {QStringLiteral("remark"), QStringLiteral("remark")}, {QStringLiteral("store"), QString()},
                   {QStringLiteral("wz_money"), QStringLiteral("wz_money")},
                   {QStringLiteral("tax_money"), QStringLiteral("tax_money")},
                   {QStringLiteral("all_money"), QStringLiteral("all_money")}};
        k.partnerTable = QStringLiteral("gfdm");
        k.partnerColumn = QStringLiteral("gfdm");
        // A stock-in raises the stock: a line of 10 counts as +10, and deleting the document takes
        // those 10 off again (see deletion below).
        k.stockSign = +1;
        // The function itself is handed over, not its result; it is called later, on the lines of
        // a document.
        k.recompute = documents::recomputeWithTax;

        k.emptyNumber = QStringLiteral("进仓单号不能为空");
        k.noDocuments = QStringLiteral("没有进仓单");
        k.notFound = QStringLiteral("没有你要查找的进货单");
        // The order box is never emptied or loaded: it keeps the order last chosen.
        k.headerReset = documents::HeaderReset{.keeps = {QStringLiteral("buy1_code")}};
        k.storedGrid = documents::StoredGrid::Writable;
        // Each check carries its own message, and limits are repeated in the texts: the 80 of
        // explainAtMost also stands in its message, so both change together. By the two number
        // messages A0012 passes, with five characters and four closing digits, while 0012 is too
        // short and A001B does not end in digits. InChain and Always can be written bare because
        // of the `using enum` above.
        k.checks = {exists(InChain, QStringLiteral("此进仓单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("采购部门空，不能存盘")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("采购人空，不能存盘")),
                    required(InChain, QStringLiteral("store"), QStringLiteral("进仓仓库空，不能存盘")),
                    required(InChain, QStringLiteral("gfdm"), QStringLiteral("供货单位空，不能存盘")),
                    required(InChain, QStringLiteral("code"), QStringLiteral("进仓单号空，不能存盘")),
                    explainAtMost(InChain, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("进仓单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("进仓单号最后4位必须为数字")),
                    lineNames(Always, QStringLiteral("商品名称不能为空"))};
        k.scan = documents::Scan::QuantityOne;
        // 增加商品 and 编辑商品 change only the work table: open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::NewDocument,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // no stored document leaves its stock behind
        k.afterDeletion = documents::AfterDeletion::TheDay;
        // Designated initialisers must follow the order in which documents::Import declares its
        // members, or the code does not compile. The closing message sends the user to the stock
        // check (库存校验) by its menu path, so it has to follow a renamed menu.
        k.import = documents::Import{
            .asks = true,
            .closesAlways = false,
            .done = QStringLiteral("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::Stays;
        k.afterSave = documents::AfterSave::TotalEmpty;
        // Given by position: first what the totals show, then what happens when there is no next
        // number.
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::NoNumber;
        // A value typed on a line holds for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing after the header reset and an order's lines.
        k.typedTotal = documents::TypedTotal{.afterReset = true, .afterImport = true};
        // A day without documents shows a new document.
        k.emptyDayState = documents::EmptyDayState::NewDocument;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::Picks;
        k.noData = QStringLiteral("没有数据, 不能存盘");
        // This text tells the user that the old data is back, so it fits only a save that is
        // undone as a whole when it fails.
        k.saveFailed = QStringLiteral("数据库出错,恢复原来数据库");

        // Eleven titles, matched by position with csvColumns below. The price stands before the
        // quantity here, the other way round than in gridColumns, so neither list can be copied
        // from the other.
        k.csvTitles = QStringLiteral("商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注");
        k.csvColumns = {QStringLiteral("wz_code"),  QStringLiteral("wz_name"),  QStringLiteral("wz_type"),
                        QStringLiteral("wz_unit"),  QStringLiteral("wz_price"), QStringLiteral("wz_num"),
                        QStringLiteral("wz_money"), QStringLiteral("tax_rate"), QStringLiteral("tax_money"),
                        QStringLiteral("all_money"), QStringLiteral("remark")};

        k.orderHeaderTable = QStringLiteral("buy1_name");
        k.orderLineTable = QStringLiteral("buy1_all");
        k.orderClosed = QStringLiteral("已发货");
        // The link from a stock-in to its order: the same column stands in the header list and in
        // headerReset's keeps. withdraw_delivery gets nothing but the stock-in's number, so it has
        // to run while the stored header with this column can still be read.
        k.orderColumn = QStringLiteral("buy1_code");
        // A stock-in received on an order takes its delivery mark with it.
        k.beforeRemove = withdraw_delivery;
        // Read from the lines of an order. Unlike loadColumns below, this list has no tax_money,
        // so a line taken from an order arrives without its tax amount.
        k.orderLineColumns = {QStringLiteral("code"),     QStringLiteral("wz_code"),  QStringLiteral("wz_num"),
                              QStringLiteral("wz_price"), QStringLiteral("tax_rate"), QStringLiteral("wz_money"),
                              QStringLiteral("all_money"), QStringLiteral("remark")};
        // Read from the lines of a stored stock-in. date1 and store are left out although in_all
        // holds them, since the header has them for the whole document.
        k.loadColumns = {QStringLiteral("code"),     QStringLiteral("wz_code"),  QStringLiteral("wz_num"),
                         QStringLiteral("wz_price"), QStringLiteral("tax_rate"), QStringLiteral("remark"),
                         QStringLiteral("wz_money"), QStringLiteral("tax_money"), QStringLiteral("all_money")};

        k.dateLabel = QStringLiteral("进仓日期");
        k.numberLabel = QStringLiteral("进仓单号");
        k.departmentLabel = QStringLiteral("采购部门");
        k.personLabel = QStringLiteral("采购人");
        k.storeLabel = QStringLiteral("进仓仓库");
        k.partnerLabel = QStringLiteral("供货单位");
        k.orderLabel = QStringLiteral("进货订单号导入");
        k.explainLabel = QStringLiteral("说明");
        // Field name and heading of each grid column. hw_code is shown here but is missing from
        // k.lines, so that list does not carry the location of a line into in_all.
        k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                         {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                         {QStringLiteral("Wz_type"), QStringLiteral("商品规格")},
                         {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                         {QStringLiteral("hw_code"), QStringLiteral("货位")},
                         {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                         {QStringLiteral("Wz_price"), QStringLiteral("价格")},
                         {QStringLiteral("wz_money"), QStringLiteral("金额")},
                         {QStringLiteral("Tax_rate"), QStringLiteral("税率")},
                         {QStringLiteral("tax_money"), QStringLiteral("税款")},
                         {QStringLiteral("all_money"), QStringLiteral("小计")},
                         {QStringLiteral("Remark"), QStringLiteral("备注")},
                         {QStringLiteral("Code"), QStringLiteral("单号")}};
        // Called once, while the kind is built, so all documents of this kind share the same three
        // layouts.
        k.prints = inPrints();
        return k;
    }();
    return kind;
}

}  // namespace purchasing
