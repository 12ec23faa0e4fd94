/*
 * Handles the transfer document, which takes goods out of one warehouse and into another under a
 * single number. chgKind() states columns, checks, stock movement and print as data, and the
 * shared DocumentForm is constructed with it. Tchgform adds what the data cannot express: a second
 * warehouse box and a box that copies the lines of a stored stock-in. Lines being edited live in a
 * work table; the import writes there by SQL and must then refresh the grid's table before names
 * and totals are worked out.
 */
#include "chg.h"

#include "chg_in.h"
#include "storekind.h"

#include "documents/save.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using documents::ColumnText;

namespace warehouse {

using documents::Source;

const documents::Kind& chgKind()
{
    // The lambda runs once, on the first call; later calls return a reference to the same constant
    // object, so nothing that differs between windows or operators may be put in it.
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k = storeKind(QStringLiteral("chg"), QStringLiteral("转仓单"));
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        // in_store and out_store are also the names under which the window's constructor binds its
        // two warehouse boxes. The names have to agree in both places.
        k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                    {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                    {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("in_store")},
                    {QStringLiteral("out_store")},                   {QStringLiteral("explain")},
                    {QStringLiteral("department")}};
        // A line repeats the document's number, date and both warehouses beside its article. It
        // has no price or money column, because a transfer carries quantities only; this is why
        // the window uses the total box for a quantity.
        k.lines = {{QStringLiteral("code"), QString()},
                   {QStringLiteral("date1"), QString()},
                   {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
                   {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
                   {QStringLiteral("remark"), QStringLiteral("remark")},
                   {QStringLiteral("in_store"), QString()},
                   {QStringLiteral("out_store"), QString()}};
        // The issuing warehouse takes the place of the single store other documents have. The
        // base's storeBox is bound to this same column, and the receiving warehouse gets a box of
        // its own.
        k.storeColumn = QStringLiteral("out_store");
        // In at the receiving warehouse, out at the issuing one, both in the
        // save unit.
        k.stockSign = +1;
        // Only the document number and the sign are handed on, neither lines nor warehouses. The
        // sign passes through unchanged, so the caller decides between booking and reversing, and
        // the result goes back to it as it is.
        k.moveStock = [](const QString& number, int sign) {
            return grobalsForm->cacu_kc_name_all_chg(nullptr, number, sign);
        };
        k.emptyNumber = QStringLiteral("转仓单号不能为空");
        k.noDocuments = QStringLiteral("没有转仓单");
        k.notFound = QStringLiteral("没有你要查找的转仓单");
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::ReadOnly;
        k.checks = {exists(InChain, QStringLiteral("此转仓单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("code"), QStringLiteral("转仓单号不能为空")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("转仓部门不能为空")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("经手人不能为空")),
                    required(InChain, QStringLiteral("in_store"), QStringLiteral("转入仓库不能为空")),
                    required(InChain, QStringLiteral("out_store"), QStringLiteral("转出仓库不能为空")),
                    explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("转仓单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("转仓单号最后4位必须为数字")),
                    lineNames(Always, QStringLiteral("商品名称不能为空")),
                    documents::heldInUnit(ownCheck(WhenClean, [](db::Connection& c, const documents::Document& doc) {
                        // When the outbound limit asks for no stock test, the empty list reports
                        // no shortage, and this check does not hold up the save.
                        if (!documents::testsStock(doc, documents::StockTest::AsOutboundLimit))
                            return QStringList();
                        // The quantities come from the work table, which holds the lines being
                        // edited. Only the issuing warehouse is asked, since goods arriving cannot
                        // make the receiving one run short.
                        return documents::stockShortage(c, doc.workTable,
                                                        doc.controls.value(QStringLiteral("out_store")));
                    }))};
        // A scanned article comes alone: the quantity is typed.
        k.scan = documents::Scan::ArticleOnly;
        // The editing buttons; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        // A stored transfer is never deleted here (its stock movement would
        // stay): the maintenance tool deletes it.
        k.deletion = documents::Deletion::DiscardsForNextNumber;
        // The window shows no 导入数据 or 导出数据: its lines come from the
        // article picker, the barcode box, the grid and 由进仓单号导入 (a
        // stock-in document's lines). The import below is stated for the
        // kind alone.
        k.import = documents::Import{
            .asks = true,
            .closesAlways = false,
            .done = QStringLiteral("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::InOrder};
        // Goes together with Forminit, which proposes a number from the date alone, without a
        // department.
        k.departmentChoice = documents::DepartmentChoice::NoNumber;
        k.personList = documents::PersonList::DepartmentEmptied;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalZero;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Kept};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // A quantity typed on a line holds for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The totals never take typing.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = false};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::Silent;
        k.typedCode = documents::TypedCode::SameLine;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        k.noData = QStringLiteral("没有数据,不能存盘");
        k.saveFailed = QStringLiteral("写数据库出错,恢复原来数据库");
        k.dateLabel = QStringLiteral("转仓日期");
        k.numberLabel = QStringLiteral("转仓单号");
        k.departmentLabel = QStringLiteral("转仓部门");
        k.personLabel = QStringLiteral("经手人");
        k.storeLabel = QStringLiteral("转出仓库");
        // Saved first as by 存盘, the outbound limit deciding on the stock
        // test; stored or not, it prints.
        k.prints = {quantityPrint(
            documents::storedFirst(documents::StockTest::AsOutboundLimit, documents::PrintSave::AfterRefusal::Prints),
            QStringLiteral("TchgprintForm"), QStringLiteral("转仓单"),
            {{{QStringLiteral("转仓单号：{header.code}")},
              {QStringLiteral("转出仓库:{header.out_store}")},
              {QStringLiteral("转入仓库:{header.in_store}")},
              {QStringLiteral("转仓日期：{header.date1}")}}},
            {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 28, ColumnText::Code},
             {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 44, ColumnText::Name},
             {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 36, ColumnText::Name},
             {QStringLiteral("单位"), QStringLiteral("wz_unit"), 18, ColumnText::Name},
             {QStringLiteral("数量"), QStringLiteral("Wz_num"), 24, ColumnText::Figure},
             {QStringLiteral("备                 注"), QStringLiteral("Remark"), 40, ColumnText::Name}},
            {{{QStringLiteral("数量合计：{total}"), QStringLiteral("all_num1")},
              {QStringLiteral("开单人：{header.input_name}")},
              {QStringLiteral("经手人：{header.name1}")}},
             {{QStringLiteral("仓管：")}, {QStringLiteral("打印日期：{today}")}}})};
        // Set on the finished layout, which is the only one in the list. A second print would need
        // its own refusal text.
        k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        return k;
    }();
    return kind;
}

}  // namespace warehouse

// The constructor does not set this pointer; it stays null until the code that creates the window
// assigns it.
Tchgform* chgform = nullptr;

Tchgform::Tchgform(QWidget* parent) : documents::DocumentForm(warehouse::chgKind(), parent)
{
    // out_storeBox is a reference to the base's storeBox, so this names the existing box and
    // creates no second one.
    out_storeBox->setObjectName(QStringLiteral("out_storeBox"));
    in_storeBox = new ui::ComboBox(this);
    in_storeBox->setObjectName(QStringLiteral("in_storeBox"));
    QGridLayout* grid = headerLayout();
    // Read once, before anything is added, because addWidget makes the grid grow. With 4 rows
    // present the new boxes go to rows 4 and 5; reading the count again after the first box would
    // give 5, and row + 1 would then leave a gap.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("转入仓库"), this), row, 4);
    grid->addWidget(in_storeBox, row, 5);
    in_codeEdit = new QLineEdit(this);
    in_codeEdit->setObjectName(QStringLiteral("in_codeEdit"));
    grid->addWidget(new QLabel(QStringLiteral("由进仓单号导入"), this), row + 1, 4);
    grid->addWidget(in_codeEdit, row + 1, 5);
    // textChanged also fires when code changes the text, not only on typing, so code that empties
    // the box has to allow for the import being started.
    connect(in_codeEdit, &QLineEdit::textChanged, this, &Tchgform::in_codeEditChange);
    // The stock check in chgKind() looks up its warehouse under the name out_store. A lookup under
    // a name that was never bound would yield an empty text instead of an error.
    bindControl(QStringLiteral("out_store"), storeBox);
    bindControl(QStringLiteral("in_store"), in_storeBox);
    connect(in_storeBox, &ui::ComboBox::entered, this, &Tchgform::in_storeBoxEnter);
    // A transfer writes no warehouse file.
    disconnect(storeBox, &ui::ComboBox::changed, this, nullptr);
    // Hidden rather than deleted, so the base class's pointers to these buttons stay valid.
    for (QPushButton* b : {out_dataBitBtn, in_dataBitBtn, in_bomBitBtn, helpBitBtn})
        b->hide();
    txm_codeEdit->setToolTip(QStringLiteral("可以按关键字查找"));
}

void Tchgform::editfirst()
{
    DocumentForm::editfirst();
    // clear() would otherwise emit textChanged and enter in_codeEditChange. That method returns on
    // an empty text, so the lines would survive even then. The signals must be released again
    // afterwards, or later typing would import nothing.
    in_codeEdit->blockSignals(true);
    in_codeEdit->clear();
    in_codeEdit->blockSignals(false);
}

void Tchgform::Forminit()
{
    // Listing a day proposes its first number, without a department prefix,
    // for the date listed (before the date boxes go back to today).
    QString number;
    // The call fills number. If it returns false, the number box keeps its present text, and the
    // base opening runs in either case.
    if (grobalsForm->cac_codefirst(nullptr, number, DateTimePicker1->date()))
        CodeEdit->setText(number);
    DocumentForm::Forminit();
}

// Runs for every change, not once at the end: typing A12 looks up A, then A1, then A12. Each run
// replaces the result of the one before, so the last text decides which lines remain. Lines
// entered by other means are cleared at the first character.
void Tchgform::in_codeEditChange()
{
    const QString stockIn = in_codeEdit->text();
    // Emptying the box keeps the lines imported last; only a text that is not empty replaces them.
    if (stockIn.isEmpty())
        return;
    // Without this, the lines found for a shorter number would stay and mix with those of the full
    // one.
    clearWork();
    try {
        // The first parameter gives the copied lines this transfer's number; the second selects
        // the stock-in. Only positive quantities are taken: of lines with 5, 0 and -2, just the 5
        // arrives. The row id is the sort key for the copied lines.
        db::Connection::main()->exec(
            QStringLiteral("insert into %1(code,wz_code,wz_num,remark) select ?,wz_code,wz_num,remark from in_all "
                           "where code=? and wz_num>0 order by %2")
                .arg(workTable(), QString(db::kRowId)),
            {CodeEdit->text(), stockIn});
    } catch (const db::Error&) {
        // The method goes on after the message, so grid and total still follow the work table,
        // which was cleared before the insert was tried.
        grobalsForm->error_db(QStringLiteral("in_all"));
    }
    // The insert went straight to the database, past the lines object. It has to be read again
    // before lines is passed on below.
    refreshLines();
    grobalsForm->towzdm(grobalsForm->ADOQuery1, lines, workTable(), QStringLiteral("wz_code"));
    All_money11();
    importedTotal();
}

// Acts on the not-found state alone; for other states it leaves the grid and the delete button as
// they are.
void Tchgform::stateApplied(State s)
{
    // A number not found leaves no document to edit.
    if (s == State::NotFound) {
        DBGrid1->setReadOnly(true);
        deleteBitBtn1->setEnabled(false);
    }
}

// Runs at each entry into the box rather than once in the constructor, so the list is requested
// when it is needed.
void Tchgform::in_storeBoxEnter() { grobalsForm->select11(dm1->ckADOTable, QStringLiteral("storename"), in_storeBox); }

// The caller owns the dialog. The window is passed as its line host and therefore has to outlive
// it.
std::unique_ptr<QDialog> Tchgform::createLineDialog() { return std::make_unique<Tchg_inForm>(*this); }
