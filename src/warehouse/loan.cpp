#include "loan.h"

#include "loan_in.h"
#include "storekind.h"

#include "platform/db/connection.h"
#include "shell/grobals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using documents::ColumnText;

namespace warehouse {

using documents::Source;

namespace {

documents::Kind makeLoanKind(const QString& type)
{
    using enum documents::Run;
    const bool out = type == kLoanOut;
    documents::Kind k = storeKind(QStringLiteral("loan"), QStringLiteral("借出/借入"));
    // The editable state; 增加一张单 is open to every operator.
    k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                       documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
    k.captionSuffix = ui::CaptionSuffix::ProductName;
    // A stored loan is never deleted here (its stock movement would stay):
    // the maintenance tool deletes it. The loan shown last comes back.
    k.deletion = documents::Deletion::DiscardsForLastShown;
    // A scanned article comes alone: the quantity is typed.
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
    // A typed quantity holds for every line of its article; the barcode box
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
    k.lines = {{QStringLiteral("code"), QString()},   {QStringLiteral("date1"), QString()},
               {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
               {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
               {QStringLiteral("remark"), QStringLiteral("remark")},
               {QStringLiteral("type1"), QString()}, {QStringLiteral("store"), QString()}};
    k.lineType = type;
    k.stockSign = out ? -1 : +1;
    k.emptyNumber = type + QStringLiteral("单号不能为空");
    k.noDocuments = QStringLiteral("没有借出/归还单");
    k.notFound = QStringLiteral("没有你要查找的") + type + QStringLiteral("单号");
    k.headerReset = documents::HeaderReset{.keeps = {}};
    k.storedGrid = documents::StoredGrid::Writable;
    // A loan out may take the stock below zero: no stock check.
    k.checks = {exists(InChain, QStringLiteral("此单号已经存在，不能存盘")),
                required(InChain, QStringLiteral("store"), QStringLiteral("存储仓库空，不能存盘")),
                required(InChain, QStringLiteral("code"), type + QStringLiteral("单号不能为空")),
                required(InChain, QStringLiteral("name1"), QStringLiteral("经手人空，不能存盘")),
                required(InChain, QStringLiteral("department"), QStringLiteral("经手部门空，不能存盘")),
                explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                numberLength(Always, QStringLiteral("单号长度必须在5到20位之间"), 20),
                numberDigits(Always, QStringLiteral("单号最后4位必须为数字")),
                lineNames(Always, QStringLiteral("商品名称不能为空"))};
    k.noData = QStringLiteral("没有数据, 不能存盘");
    k.saveFailed = QStringLiteral("写数据库出错,恢复原来数据库");
    k.dateLabel = type + QStringLiteral("日期");
    k.numberLabel = type + QStringLiteral("单号");
    k.departmentLabel = QStringLiteral("经手部门");
    k.personLabel = QStringLiteral("经手人");
    k.storeLabel = QStringLiteral("存储仓库");
    k.gridColumns[2].second = QStringLiteral("商品规格");
    const QString word = out ? QStringLiteral("借出") : QStringLiteral("归还");
    QList<documents::PrintRow> summary = {{{QStringLiteral("说明：{explain}")},
                                           {QStringLiteral("数量合计：{total}"), QStringLiteral("all_num1")}},
                                          {{QStringLiteral("经手人：{name1}")}, {QStringLiteral("仓管：")}}};
    if (!out)
        summary[1].prepend({QStringLiteral("开单人：{header.input_name}")});
    // Saved first with the checks; a refused save prints nothing.
    k.prints = {quantityPrint(
        documents::storedFirst(documents::StockTest::None, documents::PrintSave::AfterRefusal::PrintsNothing),
        out ? QStringLiteral("Tloan_outprintForm") : QStringLiteral("Tloan_inprintForm"),
        out ? QStringLiteral("仓库借出单") : QStringLiteral("仓库借入单"),
        {{{word + QStringLiteral("单号：{number}")},
          {word + QStringLiteral("日期：{date}")},
          {QStringLiteral("储存仓库:{store}")}}},
        {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 28, ColumnText::Code},
         {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 44, ColumnText::Name},
         {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 36, ColumnText::Name},
         {QStringLiteral("单位"), QStringLiteral("wz_unit"), 18, ColumnText::Name},
         {QStringLiteral("数量"), QStringLiteral("Wz_num"), 24, ColumnText::Figure},
         {QStringLiteral("备注"), QStringLiteral("Remark"), 40, ColumnText::Name}},
        summary)};
    k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据, 不能打印"));
    return k;
}

}  // namespace

const documents::Kind& loanKind(const QString& type)
{
    static const documents::Kind out = makeLoanKind(kLoanOut);
    static const documents::Kind in = makeLoanKind(kLoanIn);
    return type == kLoanIn ? in : out;
}

}  // namespace warehouse

TloanForm* loanForm = nullptr;

TloanForm::TloanForm(QWidget* parent)
    : warehouse::TypedForm(warehouse::loanKind(warehouse::kLoanOut), warehouse::loanKind(warehouse::kLoanIn),
                           UnfoundLineButtons::Kept, parent)
{
    refreshBitBtn->hide();
    loan_outButton->setObjectName(QStringLiteral("loan_outButton"));
    loan_inButton->setObjectName(QStringLiteral("loan_inButton"));
}

void TloanForm::kindChosen()
{
    Forminit();
    DateTimePicker1Change();
}

void TloanForm::DateTimePicker1Change()
{
    const QDate date = DateTimePicker1->date();
    clearWork();
    editfirst();
    QString number;
    grobalsForm->cac_codefirst(departmentBox, number, date);
    CodeEdit->setText(number);
    Forminit();
    // Navigation walks the documents of this date and kind.
    find_date(date);
    int stored = 0;
    try {
        stored = db::Connection::main()
                     ->scalar(QStringLiteral("select count(*) from loan_name where code=? and type1=?"),
                              {number, kind().lineType})
                     .toInt();
    } catch (const db::Error&) {
    }
    if (stored == 1)
        load(number);
    else if (kind().emptyDayState == documents::EmptyDayState::NewDocument)
        setState(State::New);
    All_money11();
}

std::unique_ptr<QDialog> TloanForm::createLineDialog() { return std::make_unique<Tloan_inForm>(*this); }
