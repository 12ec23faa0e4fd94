#include "togfkind.h"

#include "documents/save.h"

using documents::ColumnText;

namespace purchasing {

using documents::Source;

namespace {

documents::PrintLayout returnPrint(bool a4)
{
    documents::PrintLayout p;
    p.menuText = a4 ? QStringLiteral("打印(A4)") : QStringLiteral("打印(22X14)");
    p.formName = a4 ? QStringLiteral("TtogfprintForm") : QStringLiteral("Ttogfprint1Form");
    p.caption = QStringLiteral("进货退货退款单打印");
    p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
    p.paperHeight = a4 ? 297 : 140;
    p.shortPaper = !a4;
    p.title = QStringLiteral("{userunit.userunit}进货退货退款单");
    p.headerRows = {{{QStringLiteral("退货单号：{number}")},
                     {QStringLiteral("退货日期：{date}")},
                     {QStringLiteral("出仓仓库：{store}")},
                     {QStringLiteral("经手人：{name1}")}},
                    {{QStringLiteral("客户单位:{partner}")},
                     {QStringLiteral("客户地址:{partner.address}")},
                     {QStringLiteral("电话传真:{telfax}")},
                     {QStringLiteral("联系人:{partner.name}")}}};
    p.columns = {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 24, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 40, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 26, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("wz_unit"), 14, ColumnText::Name},
                 {QStringLiteral("数量"), QStringLiteral("Wz_num"), 18, ColumnText::Figure},
                 {QStringLiteral("单价"), QStringLiteral("Wz_price"), 20, ColumnText::Figure},
                 {QStringLiteral("折扣(%)"), QStringLiteral("Tax_rate"), 18, ColumnText::Figure},
                 {QStringLiteral("金额"), QStringLiteral("wz_money"), 24, ColumnText::Figure}};
    p.summaryRows = {{{QStringLiteral("金额合计：")}, {QStringLiteral("￥{total}元"), QStringLiteral("all_money1")}},
                     {{QStringLiteral("大写金额：")}, {QStringLiteral("{words}"), QStringLiteral("all_money2")}},
                     {{QStringLiteral("备注：{explain}")}, {QStringLiteral("开单人：{operator}")}},
                     {{QStringLiteral("本单位地址：{mycompany.address}")}, {QStringLiteral("本单位电话：{mycompany.tel}")}},
                     {{QStringLiteral("e-mail：{mycompany.email}")}, {QStringLiteral("传真：{mycompany.fax}")}}};
    // The save steps alone: the stock is tested only as the outbound limit
    // says; stored or not, the return prints.
    p.save = documents::storedFirst(documents::StockTest::AsOutboundLimit, documents::PrintSave::AfterRefusal::Prints);
    return p;
}

}  // namespace

const documents::Kind& togfKind()
{
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k;
        k.key = QStringLiteral("togf");
        k.caption = QStringLiteral("进货退货退款单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        k.headerTable = QStringLiteral("togf_name");
        k.lineTable = QStringLiteral("togf_all");
        k.templateTable = QStringLiteral("togf1");
        k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                    {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                    {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("store")},
                    {QStringLiteral("gfdm"), Source::Partner},       {QStringLiteral("explain")},
                    {QStringLiteral("department")},                  {QStringLiteral("all_money"), Source::Total},
                    {QStringLiteral("in_code")}};
        k.lines = {{QStringLiteral("code"), QString()},
                   {QStringLiteral("date1"), QString()},
                   {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
                   {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
                   {QStringLiteral("wz_price"), QStringLiteral("wz_price")},
                   {QStringLiteral("tax_rate"), QStringLiteral("tax_rate")},
                   {QStringLiteral("remark"), QStringLiteral("remark")},
                   {QStringLiteral("store"), QString()},
                   {QStringLiteral("wz_money"), QStringLiteral("wz_money")}};
        k.partnerTable = QStringLiteral("gfdm");
        k.partnerColumn = QStringLiteral("gfdm");
        // Nothing writes in_tk, but a return takes its rows with it.
        k.ownRows = {{QStringLiteral("in_tk"), {QStringLiteral("code")}}};
        k.stockSign = -1;
        // The five editing buttons; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        // A deleted return gives its goods back to the warehouse.
        k.deletion = documents::Deletion::GivesStockBack;
        // The return now at the deleted one's place in the header table.
        k.afterDeletion = documents::AfterDeletion::TheRowInPlace;
        k.recompute = documents::recomputeInclusive;
        k.numberPrefix = QStringLiteral("gfdm");

        k.emptyNumber = QStringLiteral("退货退款退款单号不能为空");
        k.noDocuments = QStringLiteral("没有进货退货退款单");
        k.notFound = QStringLiteral("没有你要查找的进货单");
        // Every header box is emptied, the stock-in number too (loading fills it
        // again): a new return names no stock-in its lines did not come from.
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::Writable;
        k.checks = {exists(InChain, QStringLiteral("此退货退款单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("部门不能为空")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("经手人不能为空")),
                    required(InChain, QStringLiteral("gfdm"), QStringLiteral("供货单位不能为空")),
                    required(InChain, QStringLiteral("code"), QStringLiteral("退货退款单号不能为空")),
                    required(InChain, QStringLiteral("store"), QStringLiteral("储存仓库不能为空")),
                    // Tested whatever the chain gave.
                    explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("退货退款单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("退货退款单号最后4位必须为数字")),
                    lineNames(Always, QStringLiteral("商品名称不能为空")),
                    documents::heldInUnit(ownCheck(WhenClean, [](db::Connection& c, const documents::Document& doc) {
                        // 存盘 always checks the stock; a print as its entry says.
                        if (!documents::testsStock(doc, documents::StockTest::OnHand))
                            return QStringList();
                        return documents::stockShortage(c, doc.workTable, doc.controls.value(QStringLiteral("store")));
                    }))};
        // A scanned line takes the article alone: the quantity is typed.
        k.scan = documents::Scan::ArticleOnly;
        // A code typed into the grid is stored alone; a line without a name
        // is refused at the save, so the article comes by picker, scan or
        // the line dialog.
        k.typedCodeFills = false;
        // The window offers no file import.
        k.import = documents::Import{
            .asks = false,
            .closesAlways = false,
            .done = QString(),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::Stays;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // A line's quantity, price and tax rate hold for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::LineValues;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing only after a stock-in's lines came in.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = true};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::SameLine;
        k.partnerEnter = documents::PartnerEnter::MovesOn;

        // Lines imported from one of the supplier's stock-ins, at its
        // amount including tax.
        k.orderHeaderTable = QStringLiteral("in_name");
        k.orderLineTable = QStringLiteral("in_all");
        k.orderColumn = QStringLiteral("in_code");
        k.orderLineColumns = {QStringLiteral("code"),     QStringLiteral("wz_code"),  QStringLiteral("wz_num"),
                              QStringLiteral("wz_price"), QStringLiteral("tax_rate"), QStringLiteral("remark"),
                              QStringLiteral("wz_money")};
        k.orderLineSources = k.orderLineColumns;
        k.orderLineSources.last() = QStringLiteral("all_money");
        k.loadColumns = {QStringLiteral("code"),     QStringLiteral("wz_code"),  QStringLiteral("wz_num"),
                         QStringLiteral("wz_price"), QStringLiteral("tax_rate"), QStringLiteral("wz_money"),
                         QStringLiteral("remark")};

        k.dateLabel = QStringLiteral("退货日期");
        k.numberLabel = QStringLiteral("退货单号");
        k.departmentLabel = QStringLiteral("部门");
        k.personLabel = QStringLiteral("经手人");
        k.storeLabel = QStringLiteral("储存仓库");
        k.partnerLabel = QStringLiteral("供货单位");
        k.orderLabel = QStringLiteral("由进仓单号导入");
        k.explainLabel = QStringLiteral("说明");
        k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                         {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                         {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                         {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                         {QStringLiteral("Wz_price"), QStringLiteral("价格")},
                         {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                         {QStringLiteral("Tax_rate"), QStringLiteral("税率")},
                         {QStringLiteral("wz_money"), QStringLiteral("金额")},
                         {QStringLiteral("Remark"), QStringLiteral("备注")},
                         {QStringLiteral("Code"), QStringLiteral("单号")}};
        k.noData = QStringLiteral("没有数据,不能存盘");
        k.saveFailed = QStringLiteral("数据库出错,恢复原来数据库");
        k.prints = {returnPrint(true), returnPrint(false)};
        return k;
    }();
    return kind;
}

}  // namespace purchasing
