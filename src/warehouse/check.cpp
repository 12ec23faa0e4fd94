#include "check.h"

#include "check_in.h"
#include "storekind.h"

#include <QRadioButton>

#include "documents/save.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using documents::ColumnText;

namespace warehouse {

using documents::Source;

namespace {

// The total: price x quantity summed, unrounded, as the database gives it.
// The lines' money stays as written (the line dialog's is rounded).
double priceTimesQuantity(db::Connection& c, const QString& workTable)
{
    return documents::storedSum(c, workTable, QStringLiteral("wz_num*wz_price"));
}

// Every line's money becomes its price x quantity, unrounded: on loading a
// stocktake and before a print.
void moneyFromPrices(const QString& workTable)
{
    try {
        db::Connection::main()->exec(QStringLiteral("update %1 set wz_money=wz_price*wz_num").arg(workTable));
    } catch (const db::Error&) {
    }
}

documents::Kind makeCheckKind(const QString& type)
{
    using enum documents::Run;
    const bool gain = type == kGain;
    documents::Kind k = storeKind(QStringLiteral("check"), QStringLiteral("仓库盘点单"));
    // Every editing button, 增加一张单 too.
    k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                       documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument,
                       documents::EditButton::NewDocument};
    k.captionSuffix = ui::CaptionSuffix::ProductName;
    // A stored stocktake is never deleted here (its stock movement would
    // stay): the maintenance tool deletes it. The one stored before the
    // stocktake shown last is shown.
    k.deletion = documents::Deletion::DiscardsForOneBefore;
    // A scanned article comes alone: quantity and price are typed.
    k.scan = documents::Scan::ArticleOnly;
    // The window shows no 导入数据 or 导出数据: its lines come from the
    // article picker, the barcode box and the grid. The import below is
    // stated for the kind alone.
    k.import = documents::Import{
        .asks = true,
        .closesAlways = false,
        .done = QStringLiteral("数据导入完毕，请运行 系统维护-〉库存校验"),
        .names = documents::Import::Names::FromMaster,
        .numbered = false,
        .recomputes = true,
        .shortLine = documents::Import::ShortLine::InOrder};
    k.departmentChoice = documents::DepartmentChoice::FirstNumber;
    k.personList = documents::PersonList::DepartmentOrTyped;
    k.afterPreview = documents::AfterPreview::Stays;
    k.afterSave = documents::AfterSave::TotalsOfShown;
    k.newDocument = {documents::NewDocument::Totals::Kept, documents::NewDocument::NoNext::Emptied};
    k.emptyDay = documents::EmptyDay::BlankLine;
    k.addedLine = documents::AddedLine::TheNumber;
    // A typed quantity or price holds for every line of its article; the barcode box
    // is emptied after every scan that found its article; a number stored
    // under the other kind loads none of its lines.
    k.articleUpdate = documents::ArticleUpdate::EditedValue;
    k.scanRepeat = documents::ScanRepeat::AddsNothing;
    k.scanBox = documents::ScanBox::Cleared;
    k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
    // The totals never take typing.
    k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = false};
    // A day without documents leaves the edit state as it was.
    k.emptyDayState = documents::EmptyDayState::AsItWas;
    // The grid's own deletion of a line asks first.
    k.gridDeletion = documents::GridDeletion::Asks;
    k.typedCode = documents::TypedCode::SameLine;
    k.partnerEnter = documents::PartnerEnter::MovesOn;
    k.otherKindNumber = documents::OtherKindNumber::NoLines;
    k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("store")},
                {QStringLiteral("explain")},                     {QStringLiteral("type1"), Source::Constant, type},
                {QStringLiteral("department")}};
    k.lines = {{QStringLiteral("code"), QString()},
               {QStringLiteral("date1"), QString()},
               {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
               {QStringLiteral("wz_price"), QStringLiteral("wz_price")},
               {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
               {QStringLiteral("wz_money"), QStringLiteral("wz_money")},
               {QStringLiteral("remark"), QStringLiteral("remark")},
               {QStringLiteral("type1"), QString()},
               {QStringLiteral("store"), QString()}};
    k.loadColumns = {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_price"),
                     QStringLiteral("wz_num"), QStringLiteral("remark")};
    k.lineType = type;
    k.stockSign = gain ? +1 : -1;
    k.recompute = priceTimesQuantity;
    k.emptyNumber = QStringLiteral("盘点单号不能为空");
    k.noDocuments = QStringLiteral("没有盘点单");
    k.notFound = QStringLiteral("没有你要查找的") + type + QStringLiteral("单号");
    k.headerReset = documents::HeaderReset{.keeps = {}};
    k.storedGrid = documents::StoredGrid::ReadOnly;
    // A loss is booked as counted, without the stock check.
    k.checks = {required(InChain, QStringLiteral("department"), QStringLiteral("盘点部门空，不能存盘")),
                required(InChain, QStringLiteral("store"), QStringLiteral("盘点仓库空，不能存盘")),
                required(InChain, QStringLiteral("code"), QStringLiteral("盘点单号空，不能存盘")),
                exists(InChain, QStringLiteral("此盘点单号已经存在，不能存盘")),
                required(InChain, QStringLiteral("name1"), QStringLiteral("经手人空，不能存盘")),
                explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                numberLength(Always, QStringLiteral("盘点单号长度必须大于4位")),
                numberDigits(Always, QStringLiteral("盘点单号最后4位必须为数字")),
                lineNames(Always, QStringLiteral("商品名称不能为空"))};
    k.noData = QStringLiteral("没有数据, 不能存盘");
    k.saveFailed = QStringLiteral("写数据库出错,恢复原来数据库");
    k.dateLabel = QStringLiteral("盘点日期");
    k.numberLabel = type + QStringLiteral("单号");
    k.departmentLabel = QStringLiteral("盘点部门");
    k.personLabel = QStringLiteral("经手人");
    k.storeLabel = QStringLiteral("盘点仓库");
    k.totalLabel = QStringLiteral("合计金额");
    k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                     {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                     {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                     {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                     {QStringLiteral("Wz_price"), QStringLiteral("价格")},
                     {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                     {QStringLiteral("Wz_money"), QStringLiteral("金额")},
                     {QStringLiteral("Remark"), QStringLiteral("备注")},
                     {QStringLiteral("Code"), QStringLiteral("单号")}};
    // Saved first with the checks; a refused save prints nothing.
    k.prints = {quantityPrint(
        documents::storedFirst(documents::StockTest::None, documents::PrintSave::AfterRefusal::PrintsNothing),
        gain ? QStringLiteral("Tcheck_winprintForm") : QStringLiteral("Tcheck_lossprintForm"),
        QStringLiteral("盘点") + type + QStringLiteral("单"),
        {{{type + QStringLiteral("单号：{number}")},
          {QStringLiteral("盘点仓库:{store}")},
          {QStringLiteral("盘点日期：{date}")},
          {QStringLiteral("打印日期：{today}")}}},
        {{QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 44, ColumnText::Name},
         {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 30, ColumnText::Name},
         {QStringLiteral("单位"), QStringLiteral("Wz_unit"), 16, ColumnText::Name},
         {QStringLiteral("数量"), QStringLiteral("Wz_num"), 22, ColumnText::Figure},
         {QStringLiteral("成本价"), QStringLiteral("Wz_price"), 22, ColumnText::Figure},
         {QStringLiteral("金额"), QStringLiteral("Wz_money"), 26, ColumnText::Figure},
         {QStringLiteral("备注"), QStringLiteral("Remark"), 30, ColumnText::Name}},
        {{{QStringLiteral("数量合计：{quantity}"), QStringLiteral("all_num1")},
          {QStringLiteral("合计金额：￥{total}元"), QStringLiteral("all_money1")}},
         {{QStringLiteral("开单人：{header.input_name}")},
          {QStringLiteral("证明人：{name1}")},
          {QStringLiteral("仓管：")}},
         {{QStringLiteral("{soft_label}"), QStringLiteral("soft_label")}}})};
    k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据, 不能打印"));
    return k;
}

}  // namespace

const documents::Kind& checkKind(const QString& type)
{
    static const documents::Kind gain = makeCheckKind(kGain);
    static const documents::Kind loss = makeCheckKind(kLoss);
    return type == kLoss ? loss : gain;
}

}  // namespace warehouse

TcheckForm* checkForm = nullptr;

TcheckForm::TcheckForm(QWidget* parent)
    : warehouse::TypedForm(warehouse::checkKind(warehouse::kGain), warehouse::checkKind(warehouse::kLoss),
                           UnfoundLineButtons::Disabled, parent)
{
    check_winButton->setObjectName(QStringLiteral("check_winButton"));
    check_lossButton->setObjectName(QStringLiteral("check_lossButton"));
    All_numEdit = new QLineEdit(this);
    All_numEdit->setObjectName(QStringLiteral("All_numEdit"));
    All_numEdit->setReadOnly(true);
    headerLayout()->addWidget(new QLabel(QStringLiteral("合计数量"), this), 3, 2);
    headerLayout()->addWidget(All_numEdit, 3, 3);
}

std::unique_ptr<QDialog> TcheckForm::createLineDialog() { return std::make_unique<Tcheck_inForm>(*this); }

void TcheckForm::showTotal(double total)
{
    DocumentForm::showTotal(total);
    try {
        All_numEdit->setText(db::floatText(warehouse::sumQuantity(*db::Connection::main(), workTable())));
    } catch (const db::Error&) {
    }
}

void TcheckForm::editfirst()
{
    TypedForm::editfirst();
    All_numEdit->setText(QStringLiteral("0"));
}

void TcheckForm::stateApplied(State s)
{
    TypedForm::stateApplied(s);
    // A number not found leaves no document to edit.
    if (s == State::NotFound)
        DBGrid1->setReadOnly(true);
}

void TcheckForm::kindChosen()
{
    daytoalldbfirst(QDate::currentDate());
    All_money11();
}

void TcheckForm::lineChanged(const QString& field)
{
    // A typed price or quantity goes to the lines of the article, with the
    // current line's price x quantity as their money.
    if (field == QLatin1String("wz_price") || field == QLatin1String("wz_num")) {
        spreadOverArticle({field});
        try {
            db::Connection::main()->exec(QStringLiteral("update %1 set wz_money=? where wz_code=?").arg(workTable()),
                                         {lines->field(QStringLiteral("wz_price")).asDouble() *
                                              lines->field(QStringLiteral("wz_num")).asDouble(),
                                          lines->field(QStringLiteral("wz_code")).asString()});
        } catch (const db::Error&) {
        }
    }
    TypedForm::lineChanged(field);
}

void TcheckForm::headerShown(const db::Query* header)
{
    TypedForm::headerShown(header);
    warehouse::moneyFromPrices(workTable());
}

bool TcheckForm::saveBeforePrint(const documents::PrintSave& route)
{
    const bool prints = TypedForm::saveBeforePrint(route);
    if (prints)
        warehouse::moneyFromPrices(workTable());
    return prints;
}

void TcheckForm::printValues(QHash<QString, QString>& values) const
{
    values.insert(QStringLiteral("quantity"), All_numEdit->text());
}
