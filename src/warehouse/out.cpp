/*
 * Runs the goods requisition window: a description of its rules, texts and prints, and a form that
 * prices the lines at the article's average price. Lines live in a work table. Scans and typed
 * changes write price and amount there by SQL, and the grid and totals are then read back from it,
 * so the write has to come before the refresh or the totals. The form adds a quantity total beside
 * the money total and keeps the two in step through overrides that first call DocumentForm.
 */
#include "out.h"

#include "out_in.h"
#include "storekind.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace warehouse {

const documents::Kind& outKind()
{
    // Built on the first call and kept for the whole run, so forms can hold the reference.
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k = storeKind(QStringLiteral("out"), QStringLiteral("领料单"));
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        // Runs before the settings below, so where both set the same member the later assignment
        // wins.
        pricedLines(k);
        k.emptyNumber = QStringLiteral("领料单号不能为空");
        k.noDocuments = QStringLiteral("没有领料单");
        k.notFound = QStringLiteral("没有你要查找的领料单");
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::Writable;
        // Unlike a loan, which may take the stock below zero, a requisition also goes through
        // stockOnHand().
        k.checks = {exists(InChain, QStringLiteral("此领料单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("领料人不能为空")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("领料部门不能为空")),
                    required(InChain, QStringLiteral("store"), QStringLiteral("领料仓库不能为空")),
                    explainAtMost(InChain, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("领料单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("领料单号最后4位必须为数字")),
                    lineNames(Always, QStringLiteral("商品名称不能为空")),
                    stockOnHand()};
        // A scanned article comes priced, as one unit.
        k.scan = documents::Scan::QuantityOne;
        // The edit state; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        // A stored requisition is never deleted here.
        k.deletion = documents::Deletion::DiscardsForNextNumber;
        // Names from the master, so that a code it lacks is refused at the save.
        k.import = documents::Import{
            .asks = false,
            .closesAlways = true,
            .done = QStringLiteral("数据导入完毕"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::InOrder};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        // Toutform::afterSave() reads this setting to put its own quantity total to zero as well.
        k.afterSave = documents::AfterSave::TotalZero;
        // The zero totals are also read by Toutform::appendBitBtnClick(), for the quantity box.
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::NoLines;
        k.addedLine = documents::AddedLine::TheNumber;
        // A quantity or price typed on a line holds for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The totals never take typing.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = false};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::NewRow;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        // The question warns that a saved requisition can't be changed afterwards, only corrected
        // by a further document.
        k.confirmSave = QStringLiteral("确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?");
        k.noData = QStringLiteral("没有数据, 不能存盘");
        k.saveFailed = QStringLiteral("写数据库出错,恢复原来数据库");
        k.dateLabel = QStringLiteral("领料日期");
        k.numberLabel = QStringLiteral("领料单号");
        k.departmentLabel = QStringLiteral("领料部门");
        k.personLabel = QStringLiteral("领料人");
        k.storeLabel = QStringLiteral("领料仓库");
        // Both prints save first as 存盘 does, without its question; stored
        // or not, they print.
        documents::PrintLayout a4 = quantityPrint(
            documents::storedFirst(documents::StockTest::OnHand, documents::PrintSave::AfterRefusal::Prints), QStringLiteral("ToutprintForm"), QStringLiteral("领料单"),
            {{{QStringLiteral("领料单号：{header.code}")},
              {QStringLiteral("领料仓库:{header.store}")},
              {QStringLiteral("领料日期：{header.date1}")}}},
            pricedPrintColumns(QStringLiteral("均价")),
            {{{QStringLiteral("说明：{header.explain}")},
              {QStringLiteral("数量合计：{quantity}"), QStringLiteral("all_num1")},
              {QStringLiteral("金额合计：{total}元"), QStringLiteral("all_money1")}},
             {{QStringLiteral("开单人：{header.input_name}")},
              {QStringLiteral("领料人：{header.name1}")},
              {QStringLiteral("仓管：")}}});
        a4.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        // The copy takes over the save-first rule and the page settings of the first layout; what
        // differs is replaced below. A change to the first layout made after this point would not
        // reach the second.
        documents::PrintLayout p3 = a4;
        p3.menuText = QStringLiteral("打印3");
        p3.formName = QStringLiteral("Toutprint3Form");
        p3.paperHeight = 140;
        p3.shortPaper = true;
        p3.title = QStringLiteral("{mycompany.unitname}领料单");
        p3.titleRows.clear();
        p3.headerRows = {{{QStringLiteral("领料单号{header.code}")},
                          {QStringLiteral("领料仓库：{header.store}")},
                          {QStringLiteral("部门：{department}")}},
                         {{QStringLiteral("日期：{date}")}, {QStringLiteral("用途：{header.explain}")}}};
        p3.columns = pricedPrintColumns(QStringLiteral("单价"));
        p3.summaryRows = {{{QStringLiteral("合计金额")},
                           {QStringLiteral("{words}"), QStringLiteral("all_money2")},
                           {QStringLiteral("￥{total}元"), QStringLiteral("all_money1")}},
                          {{QStringLiteral("说明：{header.explain}")},
                           {QStringLiteral("主管：")},
                           {QStringLiteral("仓管员：")},
                           {QStringLiteral("经手人：{header.name1}")}}};
        p3.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        // The order matters: the print buttons pick their layout by position, 0 for the ordinary
        // print and 1 for 打印3.
        k.prints = {a4, p3};
        return k;
    }();
    return kind;
}

}  // namespace warehouse

Toutform* outform = nullptr;

Toutform::Toutform(QWidget* parent) : Toutform(warehouse::outKind(), helpers::round4, 4, parent) {}

// Takes the kind, the price rounding and the decimals of the amount from outside, so that another
// window can reuse the form with its own. The requisition itself rounds prices with round4 and
// amounts to 4 decimals.
Toutform::Toutform(const documents::Kind& kind, double (*priceRound)(double), int moneyDecimals, QWidget* parent)
    : documents::DocumentForm(kind, parent), priceRound_(priceRound), moneyDecimals_(moneyDecimals)
{
    // The box has to exist before any override below writes to it. It is read-only because its
    // figure is summed from the lines.
    All_numEdit = new QLineEdit(this);
    All_numEdit->setObjectName(QStringLiteral("All_numEdit"));
    All_numEdit->setReadOnly(true);
    headerLayout()->addWidget(new QLabel(QStringLiteral("合计数量"), this), 3, 2);
    headerLayout()->addWidget(All_numEdit, 3, 3);
    print3BitBtn = sideButton(QStringLiteral("打印3"), QStringLiteral("print3BitBtn"));
    connect(print3BitBtn, &QPushButton::clicked, this, &Toutform::print3BitBtnClick);
    tjBitBtn = sideButton(QStringLiteral("统计"), QStringLiteral("tjBitBtn"));
    connect(tjBitBtn, &QPushButton::clicked, this, &Toutform::tjBitBtnClick);
    kc_numBitBtn = sideButton(QStringLiteral("库存数量"), QStringLiteral("kc_numBitBtn"));
    connect(kc_numBitBtn, &QPushButton::clicked, this, &Toutform::kc_numBitBtnClick);
    in_bomBitBtn->hide();
    refreshBitBtn->hide();
    txm_codeEdit->setToolTip(QStringLiteral("可以按关键字查找"));
}

std::unique_ptr<QDialog> Toutform::createLineDialog() { return std::make_unique<Tout_inForm>(*this); }

void Toutform::printBitBtnClick() { print(kind().prints.at(0)); }

void Toutform::print3BitBtnClick() { print(kind().prints.at(1)); }

// Writes the rounded average price and the resulting amount to every line of the article, not just
// the current one. The amount comes from the one quantity passed in, so it fits all those lines
// only while they share that quantity, which the kind's articleUpdate setting provides for typed
// values. After a database error the lines keep their old price and amount.
void Toutform::priceAtAverage(const QString& code, double quantity)
{
    try {
        const double price = priceRound_(grobalsForm->jj_price(code));
        db::Connection::main()->exec(
            QStringLiteral("update %1 set wz_price=?, wz_money=? where wz_code=?").arg(workTable()),
            {price,
             helpers::lineAmount(static_cast<long double>(price) * quantity * std::pow(10.0L, moneyDecimals_),
                                 moneyDecimals_),
             code});
    } catch (const db::Error&) {
    }
}

void Toutform::lineScanned(const QString& code)
{
    // The quantity is 1 because the kind lets a scanned article come in as one unit. The totals
    // follow afterwards, so they include the new amount.
    priceAtAverage(code, 1);
    All_money11();
}

void Toutform::tjBitBtnClick()
{
    try {
        // Settles the lines before they are read again; a database error here does not stop the
        // recount.
        lines->settle();
    } catch (const db::Error&) {
    }
    refreshLines();
    // Without a line there is no article or quantity to read below.
    if (lines->isEmpty())
        return;
    lines->first();
    All_money11();
    // The totals shown leave out the first line's new amount, as they always have.
    priceAtAverage(lines->field(QStringLiteral("wz_code")).asString(), lines->field(QStringLiteral("wz_num")).asDouble());
    // The new price went into the work table by SQL, so the grid shows it only after this refresh.
    // The cursor is then put back on the first line.
    refreshLines();
    lines->first();
}

void Toutform::kc_numBitBtnClick()
{
    // Opening the stock window needs the query right for it, and a refusal is told before anything
    // opens.
    if (!openers::hasRight(QStringLiteral("kc_name"), openers::kQuery)) {
        ui::inform(openers::kRefused);
        return;
    }
    openers::show(QStringLiteral("kc_name"));
}

// Brings price and amount in line with the field just edited. A new quantity fetches the average
// price again, replacing a price typed earlier; a new price leaves the quantity alone and changes
// only the amount. Other fields go straight to the base class.
void Toutform::lineChanged(const QString& field)
{
    db::Connection& c = *db::Connection::main();
    const QString code = lines->field(QStringLiteral("wz_code")).asString();
    const double quantity = lines->field(QStringLiteral("wz_num")).asDouble();
    try {
        if (field == QLatin1String("wz_num")) {
            priceAtAverage(code, quantity);
        } else if (field == QLatin1String("wz_price")) {
            const double price = lines->field(QStringLiteral("wz_price")).asDouble();
            // 3 units at a typed price of 2.5 go into lineAmount() as 750. The amount is written
            // to every line of the article.
            c.exec(QStringLiteral("update %1 set wz_money=? where wz_code=?").arg(workTable()),
                   {helpers::lineAmount(static_cast<long double>(quantity) * price * 100), code});
        }
    } catch (const db::Error&) {
    }
    // Called last, so that whatever it reads from the work table already has the new amounts.
    DocumentForm::lineChanged(field);
}

void Toutform::stateApplied(State s)
{
    // With no document found there is nothing to delete; in other states this override leaves the
    // button alone.
    if (s == State::NotFound)
        deleteBitBtn1->setEnabled(false);
}

void Toutform::printValues(QHash<QString, QString>& values) const
{
    // Fills {quantity} in the first print layout with the text shown in the window, so paper and
    // screen agree.
    values.insert(QStringLiteral("quantity"), All_numEdit->text());
}

void Toutform::afterSave()
{
    DocumentForm::afterSave();
    // Tested because a kind passed to the second constructor may keep its totals after a save.
    if (kind().afterSave == documents::AfterSave::TotalZero)
        All_numEdit->setText(QStringLiteral("0"));
}

void Toutform::appendBitBtnClick()
{
    DocumentForm::appendBitBtnClick();
    // newDocument is read without a test for its presence, so each kind used with this form must
    // set it.
    if (kind().newDocument->totals == documents::NewDocument::Totals::Zero)
        All_numEdit->setText(QStringLiteral("0"));
}

void Toutform::editfirst()
{
    DocumentForm::editfirst();
    // Unlike the save and new-document steps, this reset does not depend on the kind.
    All_numEdit->setText(QStringLiteral("0"));
}

void Toutform::showTotal(double total)
{
    DocumentForm::showTotal(total);
    try {
        // The quantity is summed afresh from the work table each time the money total is shown, so
        // it needs no upkeep of its own on line changes. If the query fails, the box keeps its
        // previous figure.
        All_numEdit->setText(db::floatText(warehouse::sumQuantity(*db::Connection::main(), workTable())));
    } catch (const db::Error&) {
    }
}
