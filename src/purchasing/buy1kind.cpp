#include "buy1kind.h"

#include "documents/save.h"

using documents::ColumnText;

namespace purchasing {

using documents::HeaderColumn;
using documents::LineColumn;
using documents::Source;

namespace {

documents::PrintLayout orderPrint()
{
    documents::PrintLayout a4;
    a4.menuText = QStringLiteral("打印");
    a4.formName = QStringLiteral("Tbuy1printForm");
    a4.caption = QStringLiteral("采购订货单打印");
    a4.empty = documents::refusesEmpty(QStringLiteral("没有数据不能打印"));
    a4.title = QStringLiteral("{userunit.userunit}采购订货单");
    a4.titleRows = {{{QStringLiteral("采购订货单号 {header.code}")}, {QStringLiteral("进货单位 {partner}")}},
                    {{QStringLiteral("本单位地址：{mycompany.address}")}, {QStringLiteral("e-mail：{mycompany.email}")}},
                    {{QStringLiteral("本单位电话：{mycompany.tel}")}, {QStringLiteral("传真：{mycompany.fax}")}}};
    a4.columns = {{QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 40, ColumnText::Name},
                  {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 26, ColumnText::Name},
                  {QStringLiteral("单位"), QStringLiteral("wz_unit"), 14, ColumnText::Name},
                  {QStringLiteral("数量"), QStringLiteral("Wz_num"), 18, ColumnText::Figure},
                  {QStringLiteral("单价"), QStringLiteral("Wz_price"), 20, ColumnText::Figure},
                  {QStringLiteral("税率(%)"), QStringLiteral("Tax_rate"), 16, ColumnText::Figure},
                  {QStringLiteral("金额"), QStringLiteral("all_money"), 24, ColumnText::Figure},
                  {QStringLiteral("备注"), QStringLiteral("Remark"), 32, ColumnText::Name}};
    a4.summaryRows = {{{QStringLiteral("金额合计：")}, {QStringLiteral("￥{total}元"), QStringLiteral("all_money1")}},
                      {{QStringLiteral("大写金额：")}, {QStringLiteral("{words}"), QStringLiteral("all_money2")}},
                      {{QStringLiteral("开单人：{header.input_name}")},
                       {QStringLiteral("经手人：{header.name1}")},
                       {QStringLiteral("备注：{header.explain}")}}};
    // The order shown is stored again first, without a stock test; the print
    // goes on whatever the checks say.
    a4.save = documents::storedFirst(documents::StockTest::None, documents::PrintSave::AfterRefusal::Prints);
    return a4;
}

}  // namespace

const documents::Kind& buy1Kind()
{
    static const documents::Kind kind = [] {
        // An order moves no stock and names no warehouse; it has a delivery
        // date and a status.
        using enum documents::Run;
        documents::Kind k;
        k.key = QStringLiteral("buy1");
        k.caption = QStringLiteral("采购订购单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        k.bomLineValues = {{QStringLiteral("tax_rate"), 0}};
        k.headerTable = QStringLiteral("buy1_name");
        k.lineTable = QStringLiteral("buy1_all");
        k.templateTable = QStringLiteral("buy1");
        k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                    {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                    {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("gfdm"), Source::Partner},
                    {QStringLiteral("explain")},                     {QStringLiteral("department")},
                    {QStringLiteral("all_money"), Source::Total},    {QStringLiteral("jh_date")},
                    {QStringLiteral("status")}};
        k.lines = {{QStringLiteral("code"), QString()},
                   {QStringLiteral("date1"), QString()},
                   {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
                   {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
                   {QStringLiteral("wz_price"), QStringLiteral("wz_price")},
                   {QStringLiteral("tax_rate"), QStringLiteral("tax_rate")},
                   {QStringLiteral("remark"), QStringLiteral("remark")},
                   {QStringLiteral("wz_money"), QStringLiteral("wz_money")},
                   {QStringLiteral("tax_money"), QStringLiteral("tax_money")},
                   {QStringLiteral("all_money"), QStringLiteral("all_money")}};
        k.partnerTable = QStringLiteral("gfdm");
        k.partnerColumn = QStringLiteral("gfdm");
        k.stockSign = 0;
        k.recompute = documents::recomputeWithTax;
        k.emptyNumber = QStringLiteral("采购订货单号不能为空");
        k.noDocuments = QStringLiteral("没有采购订货单");
        k.notFound = QStringLiteral("没有你要查找的进货单");
        // Every header box is emptied, the status too.
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::ByStatus;
        // The remark, the number's form and the names are tested whatever
        // the chain gave.
        k.checks = {exists(InChain, QStringLiteral("此采购订货单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("采购部门空，不能存盘")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("采购人空，不能存盘")),
                    required(InChain, QStringLiteral("status"), QStringLiteral("订单状况空，不能存盘")),
                    required(InChain, QStringLiteral("gfdm"), QStringLiteral("供货单位空，不能存盘")),
                    required(InChain, QStringLiteral("code"), QStringLiteral("采购订货单号空，不能存盘")),
                    explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("采购订货单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("采购订货单号最后4位必须为数字")),
                    lineNames(Always, QStringLiteral("商品名称不能为空"))};
        // A scanned line takes the article alone: the quantity is typed.
        k.scan = documents::Scan::ArticleOnly;
        // 增加商品 and 编辑商品 change only the work table: open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::NewDocument,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // an order moves no stock
        // The order now at the deleted one's place in the header table.
        k.afterDeletion = documents::AfterDeletion::TheRowInPlace;
        // No question, and the closing message whatever became of the file.
        // The lines keep the file's names and amounts and take the window's
        // number. An article already on the order is still skipped: every
        // update of a line is addressed by its code, so a second line of it
        // would take the first one's amounts.
        k.import = documents::Import{
            .asks = false,
            .closesAlways = true,
            .done = QStringLiteral("数据导入完毕"),
            .names = documents::Import::Names::AsInFile,
            .numbered = true,
            .recomputes = false,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::Stays;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::NoNumber;
        // A line's quantity, price and tax rate hold for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::LineValues;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing after the header reset (no import).
        k.typedTotal = documents::TypedTotal{.afterReset = true, .afterImport = false};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::SameLine;
        k.partnerEnter = documents::PartnerEnter::Picks;
        k.noData = QStringLiteral("没有数据, 不能存盘");
        k.saveFailed = QStringLiteral("数据库出错,恢复原来数据库");

        k.csvTitles = QStringLiteral("商品代码,商品名称,商品规格,计量单位,单价,数量,金额,税率(％),税额,小计,备注");
        k.csvColumns = {QStringLiteral("wz_code"),  QStringLiteral("wz_name"),  QStringLiteral("wz_type"),
                        QStringLiteral("wz_unit"),  QStringLiteral("wz_price"), QStringLiteral("wz_num"),
                        QStringLiteral("wz_money"), QStringLiteral("tax_rate"), QStringLiteral("tax_money"),
                        QStringLiteral("all_money"), QStringLiteral("remark")};
        k.loadColumns = {QStringLiteral("code"),     QStringLiteral("wz_code"),  QStringLiteral("wz_num"),
                         QStringLiteral("wz_price"), QStringLiteral("tax_rate"), QStringLiteral("remark"),
                         QStringLiteral("wz_money"), QStringLiteral("tax_money"), QStringLiteral("all_money")};

        k.dateLabel = QStringLiteral("订单日期");
        k.numberLabel = QStringLiteral("订单单号");
        k.departmentLabel = QStringLiteral("部门");
        k.personLabel = QStringLiteral("经手人");
        k.partnerLabel = QStringLiteral("供货单位");
        k.explainLabel = QStringLiteral("说明");
        k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                         {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                         {QStringLiteral("Wz_type"), QStringLiteral("商品规格")},
                         {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                         {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                         {QStringLiteral("Wz_price"), QStringLiteral("价格")},
                         {QStringLiteral("wz_money"), QStringLiteral("金额")},
                         {QStringLiteral("Tax_rate"), QStringLiteral("税率")},
                         {QStringLiteral("tax_money"), QStringLiteral("税款")},
                         {QStringLiteral("all_money"), QStringLiteral("小计")},
                         {QStringLiteral("Remark"), QStringLiteral("备注")},
                         {QStringLiteral("Code"), QStringLiteral("单号")}};
        k.prints = {orderPrint()};
        return k;
    }();
    return kind;
}

}  // namespace purchasing
