/*
 * Runs a retail counter: articles are scanned or picked into a database work table, edited through
 * boxes beside the grid, then stored as a document and printed as a receipt. The boxes write to
 * the work table by SQL, refresh() reloads the grid from it, and the grid's cursor signals copy
 * the line back into the boxes unless steering_ is above zero. activate() must create the work
 * tables before the other methods use them. seekADOQuery holds the day's document numbers, which
 * the browsing buttons walk through and a new document is numbered from.
 */
#include "show_ls.h"

#include "amounts.h"
#include "saleskinds.h"
#include "show_lsprint.h"

#include "documents/pickers.h"
#include "documents/save.h"
#include "documents/worktables.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/number.h"
#include "platform/os/files.h"
#include "platform/report/textjob.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

Tshow_lsForm* show_lsForm = nullptr;

namespace {

// The main connection is dereferenced at each call, so it must exist before the window does any
// work.
db::Connection& conn() { return *db::Connection::main(); }
const documents::Kind& kind() { return sales::showLsKind(); }
QString S(const char* s) { return QString::fromUtf8(s); }

// Hands the widget back with its own type, so making, naming and assigning fit in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* caption, const char* name)
{
    auto* b = named(new QPushButton(S(caption), parent), name);
    // Enter is dealt with in eventFilter(); a button must not answer it while another control has
    // the focus.
    b->setAutoDefault(false);
    return b;
}

// A box's number; 0 when it holds none.
double number(const QLineEdit* e) { return grobalsForm->isfloat(e->text()) ? e->text().toDouble() : 0.0; }

// While the window itself moves the grid's cursor.
class Steering {
public:
    // A depth and not a flag, because the guards nest: scan() holds one and calls cacu1(), which
    // holds a second and calls refresh(), which holds a third. The cursor signals count again only
    // when the outermost guard is gone.
    explicit Steering(int& depth) : depth_(depth) { ++depth_; }
    ~Steering() { --depth_; }
    // A copied guard would lower the depth twice for one increase.
    Steering(const Steering&) = delete;
    Steering& operator=(const Steering&) = delete;

private:
    int& depth_;
};

}  // namespace

// The order matters: the layout lists and keys_ copy the widget pointers, so the widgets are made
// first, and the signals are connected last, so that no handler runs on a half-built window.
Tshow_lsForm::Tshow_lsForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(S("前台零售"));
    DateTimePicker1 = named(new ui::DateEdit(this), "DateTimePicker1");
    // The sale date is not typed in; activate(), daytoalldbfirst() and toshow() set it.
    DateTimePicker1->setEnabled(false);
    inputDateTimePicker = named(new ui::DateEdit(this), "inputDateTimePicker");
    tableEdit = named(new QLineEdit(this), "tableEdit");
    sfk_lxBox = named(new ui::ComboBox(this), "sfk_lxBox");
    departmentBox = named(new ui::ComboBox(this), "departmentBox");
    storeBox = named(new ui::ComboBox(this), "storeBox");
    sfkBox = named(new ui::ComboBox(this), "sfkBox");
    sfk_sourceBox = named(new ui::ComboBox(this), "sfk_sourceBox");
    xfmcEdit = named(new QLineEdit(this), "xfmcEdit");
    xfmcEdit->setReadOnly(true);
    NewxfdmBitBtn = button(this, "选择", "NewxfdmBitBtn");
    // The list holds the addresses of the members, so the loop can assign each pointer as well as
    // name its widget.
    for (auto [edit, name] : {std::pair{&cardEdit, "cardEdit"}, {&codeEdit, "codeEdit"}, {&txm_codeEdit, "txm_codeEdit"},
                              {&wz_nameEdit, "wz_nameEdit"}, {&wz_numEdit, "wz_numEdit"}, {&wz_priceEdit, "wz_priceEdit"},
                              {&show_rateEdit, "show_rateEdit"}, {&moneyEdit, "moneyEdit"},
                              {&all_moneyEdit, "all_moneyEdit"}, {&sk_moneyEdit, "sk_moneyEdit"},
                              {&rest_moneyEdit, "rest_moneyEdit"}})
        *edit = named(new QLineEdit(this), name);
    all_moneyEdit->setReadOnly(true);
    rest_moneyEdit->setReadOnly(true);
    DBGrid1 = named(new ui::DataGrid(this), "DBGrid1");
    DBGrid1->setNumberCheck(S("请输入数字"), {{{S("wz_num"), S("wz_price")}, {S("rate")}}});
    // No table name yet: activate() supplies it once the work table has been made.
    lines = new db::Table(db::Connection::main(), QString(), this);
    seekADOQuery = new db::Query(db::Connection::main(), this);
    printBitBtn = button(this, "打印", "printBitBtn");
    deleteBitBtn = button(this, "删除商品", "deleteBitBtn");
    okBitBtn = button(this, "存盘", "okBitBtn");
    print1BitBtn = button(this, "汇总打印", "print1BitBtn");
    quitBitBtn = button(this, "退出", "quitBitBtn");
    firstBitBtn = button(this, "第一张单", "firstBitBtn");
    priorSpeedButton = button(this, "上一张单", "priorSpeedButton");
    nextBitBtn = button(this, "下一张单", "nextBitBtn");
    lastBitBtn = button(this, "最后一张单", "lastBitBtn");
    appendBitBtn = button(this, "增加一张单", "appendBitBtn");
    deleteBitBtn1 = button(this, "删除本单", "deleteBitBtn1");
    seeBitBtn = button(this, "显示面板", "seeBitBtn");
    findBitBtn = button(this, "查找单号", "findBitBtn");
    bindQuit(quitBitBtn);
    // The counter's cancel button: Esc takes the current line off the sale.
    bindEscape(deleteBitBtn);

    // The display panel over the grid: total, received, change, large.
    skPanel = named(new QFrame(DBGrid1), "skPanel");
    skPanel->setFrameShape(QFrame::Box);
    skPanel->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(skPanel);
    QFont big(S("宋体"));
    big.setPixelSize(96);
    for (QLabel** l : {&totalLabel, &receivedLabel, &changeLabel}) {
        *l = new QLabel(skPanel);
        (*l)->setFont(big);
        panel->addWidget(*l);
    }
    skPanel->hide();
    // Lets eventFilter() see a click on the panel, which closes it.
    skPanel->installEventFilter(this);

    auto* top = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    int at = 0;
    // Places three label and control pairs to a row. Pair 4, counted from 0, goes to row 4 / 3 =
    // 1, with its label in column (4 % 3) * 2 = 2 and its control in column 3.
    auto put = [&](const char* label, QWidget* w) {
        header->addWidget(new QLabel(S(label), this), at / 3, (at % 3) * 2);
        header->addWidget(w, at / 3, (at % 3) * 2 + 1);
        ++at;
    };
    put("销售日期", DateTimePicker1);
    put("录入日期", inputDateTimePicker);
    put("收款台编号", tableEdit);
    put("收款类型", sfk_lxBox);
    put("销售部门", departmentBox);
    put("出仓仓库", storeBox);
    put("收款方式", sfkBox);
    put("收款来源", sfk_sourceBox);
    auto* customer = new QHBoxLayout;
    customer->addWidget(xfmcEdit);
    customer->addWidget(NewxfdmBitBtn);
    // Eight pairs are placed by now, so the customer takes the ninth cell, row 2 and columns 4 and
    // 5, and the find button starts row 3.
    header->addWidget(new QLabel(S("客户"), this), at / 3, (at % 3) * 2);
    header->addLayout(customer, at / 3, (at % 3) * 2 + 1);
    header->addWidget(findBitBtn, at / 3 + 1, 0);
    // Only the control columns take up spare width; the labels keep theirs.
    for (int col : {1, 3, 5})
        header->setColumnStretch(col, 1);
    top->addLayout(header);
    auto* middle = new QHBoxLayout;
    auto* entry = new QGridLayout;
    int row = 0;
    for (auto [label, edit] : {std::pair{"卡号", cardEdit}, {"单号", codeEdit}, {"条形码扫描", txm_codeEdit},
                               {"商品名称", wz_nameEdit}, {"数量", wz_numEdit}, {"单价", wz_priceEdit},
                               {"折扣", show_rateEdit}, {"金额", moneyEdit}, {"小计", all_moneyEdit},
                               {"实收金额", sk_moneyEdit}, {"找零", rest_moneyEdit}}) {
        entry->addWidget(new QLabel(S(label), this), row, 0);
        entry->addWidget(edit, row++, 1);
    }
    middle->addLayout(entry);
    middle->addWidget(DBGrid1, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {firstBitBtn, priorSpeedButton, nextBitBtn, lastBitBtn, appendBitBtn, deleteBitBtn1, seeBitBtn})
        side->addWidget(b);
    side->addStretch();
    middle->addLayout(side);
    top->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {printBitBtn, deleteBitBtn, okBitBtn, print1BitBtn, quitBitBtn})
        bottom->addWidget(b);
    top->addLayout(bottom);
    signer = named(new QLabel(this), "signer");
    operatorLabel = named(new QLabel(this), "operator");
    now_date = named(new QLabel(this), "now_date");
    auto* status = new QHBoxLayout;
    status->addWidget(signer);
    status->addSpacing(20);
    status->addWidget(new QLabel(S("操作员："), this));
    status->addWidget(operatorLabel);
    status->addSpacing(20);
    status->addWidget(new QLabel(S("日期："), this));
    status->addWidget(now_date);
    status->addStretch();
    top->addLayout(status);
    resize(1000, 640);

    // The entries without a caption are still needed by code: deleteBitBtnClick(), for one, reads
    // the article code of the current line.
    lines->setFieldDefs({{S("Wz_name"), S("商品名称")},
                         {S("Wz_type"), S("规格/型号")},
                         {S("wz_price"), S("单价")},
                         {S("Wz_num"), S("数量")},
                         {S("Rate"), S("折扣(%)")},
                         {S("wz_money"), S("金额")},
                         {S("Wz_unit"), QString(), 0, false},
                         {S("all_money"), QString(), 0, false},
                         {S("Wz_code"), QString(), 0, false},
                         {S("Remark"), QString(), 0, false},
                         {S("Serial"), QString(), 0, false},
                         {S("Wzdml"), QString(), 0, false},
                         {S("Code"), QString(), 0, false}});

    // Each row holds a control, where Enter and Down lead, where Up leads, and whether Enter
    // recomputes the line. A null target leaves the key to the normal handling. eventFilter()
    // takes the first row that matches, so a control belongs here once.
    keys_ = {{cardEdit, txm_codeEdit, txm_codeEdit, nullptr, false},
             {txm_codeEdit, wz_numEdit, wz_numEdit, cardEdit, false},
             {wz_numEdit, wz_priceEdit, wz_priceEdit, txm_codeEdit, true},
             {wz_priceEdit, show_rateEdit, show_rateEdit, wz_numEdit, true},
             {show_rateEdit, sk_moneyEdit, sk_moneyEdit, wz_priceEdit, true},
             {sk_moneyEdit, printBitBtn, printBitBtn, show_rateEdit, false},
             {okBitBtn, txm_codeEdit, txm_codeEdit, sk_moneyEdit, false},
             {printBitBtn, txm_codeEdit, txm_codeEdit, sk_moneyEdit, false},
             {print1BitBtn, txm_codeEdit, txm_codeEdit, sk_moneyEdit, false}};
    // Every key of the window passes eventFilter (the window watches the application).
    for (const KeyMove& k : keys_)
        ui::Window::keepEnter(k.control);
    // textEdited and not textChanged: scan() clears this box itself, and that must not start
    // another scan.
    connect(txm_codeEdit, &QLineEdit::textEdited, this, &Tshow_lsForm::txm_codeEditChange);
    // The line boxes follow the line the cashier moves to or types into, so
    // a recompute never writes one line's values over another.
    connect(lines, &db::Dataset::currentChanged, this, [this] {
        if (!steering_)
            lineToBoxes();
    });
    connect(lines, &db::Dataset::rowChanged, this, [this](int row) {
        if (!steering_ && row == lines->currentIndex())
            lineToBoxes();
    });
    // Filling a box from the line does not emit textEdited, so typedInto_ marks a box the cashier
    // really changed. The key's release picks the mark up in eventFilter().
    for (QLineEdit* box : {wz_numEdit, show_rateEdit})
        connect(box, &QLineEdit::textEdited, this, [this, box] { typedInto_ = box; });
    // Follows setText() too, so the panel's labels are also renewed when the box is set back to 0.
    connect(sk_moneyEdit, &QLineEdit::textChanged, this, &Tshow_lsForm::sk_moneyEditChange);
    connect(tableEdit, &QLineEdit::textEdited, this, &Tshow_lsForm::tableEditChange);
    connect(cardEdit, &QLineEdit::textEdited, this, &Tshow_lsForm::cardEditChange);
    connect(departmentBox, &ui::ComboBox::changed, this, &Tshow_lsForm::departmentBoxChange);
    connect(storeBox, &ui::ComboBox::changed, this,
            [this] {
                const QString file = os::workFile(S("ck.txt"));
                ui::written(file, os::writeLine(file, storeBox->text()));
            });
    // The lists are asked for when a box is entered, not when the window opens.
    connect(departmentBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->departmentADOTable, S("department"), departmentBox); });
    connect(storeBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->ckADOTable, S("storename"), storeBox); });
    connect(sfkBox, &ui::ComboBox::entered, this, [this] { grobalsForm->select11(dm1->sfkADOTable, S("sfk_name"), sfkBox); });
    connect(sfk_sourceBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->sfkADOTable, S("bank_name"), sfk_sourceBox); });
    connect(sfk_lxBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->baseADOTable, S("sk_type"), sfk_lxBox); });
    // A new entry date opens that day afresh. daytoalldbfirst() empties the work table, so lines
    // not yet stored are dropped.
    connect(inputDateTimePicker, &ui::DateEdit::changed, this, [this] {
        editfirst1();
        daytoalldbfirst(inputDateTimePicker->date());
    });
    connect(NewxfdmBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::xfdmBitBtnClick);
    connect(DBGrid1, &ui::DataGrid::gridDoubleClicked, this, &Tshow_lsForm::DBGrid1DblClick);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, [this] { dbgridtoedit(); });
    connect(okBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::okBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::printBitBtnClick);
    connect(print1BitBtn, &QPushButton::clicked, this, &Tshow_lsForm::print1BitBtnClick);
    connect(deleteBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::deleteBitBtnClick);
    connect(deleteBitBtn1, &QPushButton::clicked, this, &Tshow_lsForm::deleteBitBtn1Click);
    connect(appendBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::appendBitBtnClick);
    connect(seeBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::appendBitBtnClick);
    connect(findBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::findBitBtnClick);
    connect(firstBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::firstBitBtnClick);
    connect(priorSpeedButton, &QPushButton::clicked, this, &Tshow_lsForm::priorSpeedButtonClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::nextBitBtnClick);
    connect(lastBitBtn, &QPushButton::clicked, this, &Tshow_lsForm::lastBitBtnClick);
}

// A snapshot of the header for check() and save(). The lines are passed only as the name of the
// work table, so an edit still open in the grid has to be posted first, as save1() does.
documents::Document Tshow_lsForm::document() const
{
    documents::Document d;
    d.number = codeEdit->text();
    d.date = DateTimePicker1->date();
    d.inputDate = inputDateTimePicker->date();
    d.operatorName = session::operatorName();
    d.partnerName = xfmcEdit->text();
    // The keys are the header columns that toshow() reads back into the same controls; a new
    // control needs an entry in both places.
    d.controls = {{S("store"), storeBox->text()},   {S("department"), departmentBox->text()},
                  {S("sfk"), sfkBox->text()},       {S("table1"), tableEdit->text()},
                  {S("sk_lx"), sfk_lxBox->text()},  {S("sk_source"), sfk_sourceBox->text()}};
    d.workTable = workTable_;
    return d;
}

void Tshow_lsForm::activate()
{
    skPanel->hide();
    setCaptionSuffix(S("-") + grobalsForm->get_software_name());
    signer->setText(grobalsForm->get_print_label1());
    operatorLabel->setText(session::operatorName());
    now_date->setText(QDate::currentDate().toString(S("yyyy-MM-dd")));
    // Must be read before daytoalldbfirst() below, which sets the buttons through setSaved() and
    // needs this right.
    mayEdit_ = openers::hasRight(kind().key, openers::kEntry);
    // tonewtable() fills in the name. The test keeps a second showing of the window from making
    // another table.
    if (workTable_.isEmpty() && grobalsForm->tonewtable(S("show1"), workTable_)) {
        lines->setTableName(workTable_);
        DBGrid1->setDataset(lines);
    }
    if (summaryTable_.isEmpty())
        grobalsForm->tonewtable(S("show_alltemp"), summaryTable_);
    DateTimePicker1->setDate(QDate::currentDate());
    inputDateTimePicker->setDate(QDate::currentDate());
    // The defaults come first: the document number contains the till number, and a document loaded
    // by daytoalldbfirst() would be wiped by a later editfirst().
    editfirst();
    daytoalldbfirst(QDate::currentDate());
}

// A press moves the focus along keys_, while a release recomputes, because only then has the typed
// character reached the box. Presses handled here are consumed; releases go on to the base.
bool Tshow_lsForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == skPanel && e->type() == QEvent::MouseButtonPress) {
        skPanel->hide();
        return true;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return ui::Window::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    // A key goes first to the control that has the focus: what it types
    // there is known by its release.
    if (e->type() == QEvent::KeyPress && watched == QApplication::focusWidget())
        typedInto_ = nullptr;
    for (const KeyMove& k : keys_) {
        if (k.control != watched)
            continue;
        if (e->type() == QEvent::KeyRelease) {
            // Only a key that changed the box recomputes the line: the release
            // of a key pressed in another control (Enter in the scan box,
            // Shift+Tab) finds the box as the line has it.
            const bool typed = typedInto_ == watched;
            if (typed)
                typedInto_ = nullptr;
            // The quantity takes one keystroke and hands the focus back to the scan box.
            if (watched == wz_numEdit) {
                if (typed)
                    recomputeFrom(wz_numEdit, true);
                // Happens for any release in this box, so the focus returns to the scan box even
                // when nothing was typed.
                txm_codeEdit->setFocus();
            } else if (watched == show_rateEdit && typed) {
                recomputeFrom(show_rateEdit, true);
            }
            break;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keys other than Enter, Down and Up give null and are left to the control itself, as
        // typing must be.
        QWidget* to = enter                          ? k.enter
                      : key->key() == Qt::Key_Down ? k.down
                      : key->key() == Qt::Key_Up   ? k.up
                                                   : nullptr;
        // Enter on the number pad carries the keypad modifier and is let through; with Shift, Ctrl
        // or Alt the key is not a move.
        if (!to || (key->modifiers() & ~Qt::KeypadModifier))
            break;
        // A button still does its work on Enter before the focus moves on.
        if (auto* b = qobject_cast<QPushButton*>(watched); b && enter && b->isEnabled())
            b->click();
        // Enter and Down both lead from the received amount to the print button, and both show the
        // totals panel on the way.
        if (watched == sk_moneyEdit && to == printBitBtn)
            showPanel();
        // Enter sells the code held back for being the beginning of a longer one.
        if (watched == txm_codeEdit && enter && !waiting_.isEmpty() && txm_codeEdit->text() == waiting_)
            scan(true);
        to->setFocus();
        // A box reached by the keys is retyped whole, as the quantity's one keystroke needs.
        if (auto* edit = qobject_cast<QLineEdit*>(to))
            edit->selectAll();
        // The focus has moved on, but watched is still the box that was left. Enter passes false,
        // so a 0 is accepted as the final figure.
        if (enter && k.recompute)
            recomputeFrom(static_cast<QLineEdit*>(watched), false);
        return true;
    }
    return ui::Window::eventFilter(watched, e);
}

// Checks the typed figure before cacu1() writes the line. Key releases set skipZero, since a lone
// 0 may be the start of 0.5; the line then waits for the next character. An empty box neither
// recomputes nor complains, so a figure can be cleared and typed again.
void Tshow_lsForm::recomputeFrom(QLineEdit* box, bool skipZero)
{
    const QString text = box->text();
    // A number whose amount would be out of bounds is refused like any other.
    if (grobalsForm->isfloat(text) &&
        db::numberFits(number(wz_numEdit) * number(wz_priceEdit) * number(show_rateEdit) / 100)) {
        if (!(skipZero && text == QLatin1String("0")))
            cacu1();
    } else if (!text.isEmpty()) {
        ui::inform(S("请输入数字"));
    }
}

void Tshow_lsForm::showPanel()
{
    // Measured at each showing, because the grid may have been resized since the last one.
    skPanel->setGeometry(DBGrid1->rect());
    skPanel->show();
    skPanel->raise();
}

void Tshow_lsForm::closing()
{
    try {
        conn().exec(S("delete from show1"));
    } catch (const db::Error&) {
    }
}

// Sets the buttons from two conditions, whether the document is stored and what the user may do.
// mayEdit_ must be current when this is called. A new document can be started in either case, so
// its button ignores saved.
void Tshow_lsForm::setSaved(bool saved)
{
    using enum documents::EditButton;
    const auto may = [this](documents::EditButton b) { return documents::mayUse(kind(), b, mayEdit_); };
    okBitBtn->setEnabled(!saved && may(Save));
    deleteBitBtn->setEnabled(!saved && may(DeleteLine));
    deleteBitBtn1->setEnabled(!saved && may(DeleteDocument));
    appendBitBtn->setEnabled(may(NewDocument));
    print1BitBtn->setEnabled(mayEdit_);
    // storedGrid is read only for a stored document and must then hold a value in this window's
    // kind.
    DBGrid1->setReadOnly(saved && *kind().storedGrid == documents::StoredGrid::ReadOnly);
}

// Reloading moves the grid's cursor, and the guard keeps those moves out of the boxes. A caller
// that wants the boxes to follow calls lineToBoxes() afterwards.
void Tshow_lsForm::refresh()
{
    const Steering steering(steering_);
    documents::showWorkLines(lines, workTable_);
}

// The full reset, header included, while editfirst1() empties just the line and the money boxes.
// The till number goes back to 1 and not to blank because cac_codefirst() builds it into the
// document number.
void Tshow_lsForm::editfirst()
{
    for (QLineEdit* e : {codeEdit, xfmcEdit, txm_codeEdit, wz_nameEdit})
        e->clear();
    for (ui::ComboBox* b : {storeBox, departmentBox, sfkBox, sfk_lxBox, sfk_sourceBox})
        b->setText(QString());
    tableEdit->setText(S("1"));
    editfirst1();
}

void Tshow_lsForm::editfirst1()
{
    emptyLineBoxes();
    for (QLineEdit* e : {sk_moneyEdit, rest_moneyEdit, all_moneyEdit})
        e->setText(S("0"));
}

void Tshow_lsForm::emptyLineBoxes()
{
    wz_nameEdit->clear();
    for (QLineEdit* e : {wz_numEdit, wz_priceEdit, moneyEdit})
        e->setText(S("0"));
    // The discount is a percentage of the price, so 100 means full price.
    show_rateEdit->setText(S("100"));
}

// Shows the current line, or the empty defaults when there is none. setText() does not mark a box
// as typed into, so filling the boxes does not lead to a recompute.
void Tshow_lsForm::lineToBoxes()
{
    if (!lines->active() || lines->isEmpty() || lines->currentIndex() < 0) {
        emptyLineBoxes();
        return;
    }
    wz_nameEdit->setText(lines->field(S("wz_name")).asString());
    wz_numEdit->setText(lines->field(S("wz_num")).asString());
    wz_priceEdit->setText(lines->field(S("wz_price")).asString());
    show_rateEdit->setText(lines->field(S("rate")).asString());
    moneyEdit->setText(lines->field(S("wz_money")).asString());
}

// Gives the day's first number: short name ab, till 1 and 5 January 2024 make AB-ls1240105001. A
// department that is unknown or cannot be read leaves the front part empty, and the number starts
// with -ls.
QString Tshow_lsForm::cac_codefirst(const QDate& date) const
{
    QString shortCode;
    try {
        shortCode = conn()
                        .scalar(S("select short from department where department=? order by %1").arg(db::kRowId),
                                {departmentBox->text()})
                        .toString();
    } catch (const db::Error&) {
    }
    return shortCode.toUpper() + S("-ls") + tableEdit->text() + date.toString(S("yyMMdd")) + S("001");
}

// Opens a day: empties the work tables, lists the day's retail documents and shows the first. A
// day without any gets one starting row and an unsaved document instead.
void Tshow_lsForm::daytoalldbfirst(const QDate& date)
{
    // The starting row below takes its number from this box; when the day has documents, the first
    // one's number replaces it.
    codeEdit->setText(cac_codefirst(date));
    DateTimePicker1->setDate(QDate::currentDate());
    try {
        conn().exec(S("delete from %1").arg(workTable_));
        if (!summaryTable_.isEmpty())
            conn().exec(S("delete from %1").arg(summaryTable_));
    } catch (const db::Error&) {
    }
    skPanel->hide();
    try {
        // The list stays open for the browsing buttons and for numbering a new document, which
        // goes on from its last row; hence the order by code.
        seekADOQuery->setSql(S("select code from show_name where date1=? and type1=? order by code"));
        seekADOQuery->setValues({conn().coerce(S("show_name"), S("date1"), date), S("零售")});
        seekADOQuery->open();
    } catch (const db::Error&) {
        // A closed query fails the active() test below, so an error is handled like a day without
        // documents.
        seekADOQuery->close();
        grobalsForm->error_db(S("show_name"));
    }
    if (!seekADOQuery->active() || seekADOQuery->isEmpty()) {
        // The starting row: the number and full price, nothing else.
        try {
            // This row gives the grid a current line, which DBGrid1DblClick() fills with the first
            // article picked.
            conn().exec(S("insert into %1(code, rate) values(?, 100)").arg(workTable_), {codeEdit->text()});
        } catch (const db::Error&) {
        }
        setSaved(false);
        refresh();
        return;
    }
    seekADOQuery->first();
    const QString first = seekADOQuery->field(0).asString();
    codeEdit->setText(first);
    if (first.isEmpty())
        ui::inform(S("销售单号不能为空"));
    else
        toshow(first);
    // toshow() has refreshed already; this covers the branch where the number is empty.
    refresh();
    lines->first();
}

// Copies the stored lines into the work table, so the grid works on the copy, then fills the
// header controls. Any earlier content of the work table is dropped.
void Tshow_lsForm::toshow(const QString& number)
{
    try {
        conn().exec(S("delete from %1").arg(workTable_));
        conn().exec(S("insert into %1(code, wz_code, wz_num, wz_price, rate, wz_money, remark) "
                      "select code, wz_code, wz_num, wz_price, rate, wz_money, remark from show_all where code=? order by %2")
                        .arg(workTable_, db::kRowId),
                    {number});
    } catch (const db::Error&) {
    }
    editfirst1();
    db::Query header(S("select * from show_name where code=? order by %1").arg(db::kRowId), {number}, &conn());
    try {
        header.open();
    } catch (const db::Error&) {
    }
    // With no header the document counts as unsaved and the header controls keep what they show.
    // priorSpeedButtonClick() uses this by passing an empty number.
    if (!header.active() || header.isEmpty()) {
        setSaved(false);
    } else {
        DateTimePicker1->setDate(header.field(S("date1")).asDate());
        // The header holds the customer's code and the box shows the name.
        xfmcEdit->setText(conn()
                              .scalar(S("select unitname from xfdm where code=? order by %1").arg(db::kRowId),
                                      {header.field(S("xfdm")).asString()})
                              .toString());
        codeEdit->setText(number);
        storeBox->setText(header.field(S("store")).asString());
        departmentBox->setText(header.field(S("department")).asString());
        sfkBox->setText(header.field(S("sfk")).asString());
        tableEdit->setText(header.field(S("table1")).asString());
        sfk_lxBox->setText(header.field(S("sk_lx")).asString());
        sfk_sourceBox->setText(header.field(S("sk_source")).asString());
        setSaved(true);
    }
    refresh();
    // The copy brought no article names or types. towzdm() is given the table and its code column,
    // and the second refresh() shows the table as it stands afterwards.
    grobalsForm->towzdm(grobalsForm->ADOQuery1, lines, workTable_, S("wz_code"));
    refresh();
    lines->first();
    dbgridtoedit();
    // editfirst1() has set the total to 0, so it is taken anew from the lines just copied.
    All_money11();
}

// Beyond showing the line it starts the payment over, which is why clicking a cell also empties
// the received amount.
void Tshow_lsForm::dbgridtoedit()
{
    if (!lines->active() || lines->isEmpty())
        return;
    lineToBoxes();
    sk_moneyEdit->setText(S("0"));
    // Needed as well as the line above: sk_moneyEditChange() does not work out the change when the
    // received amount reads 0.
    rest_moneyEdit->setText(S("0"));
}

// Runs the document checks without saving and shows each complaint. scan() uses it as a gate, so
// the header must pass before a line is sold. A database error becomes a message too and therefore
// counts as a failure.
bool Tshow_lsForm::cansave1()
{
    QStringList failed;
    try {
        failed = documents::check(conn(), kind(), document());
    } catch (const db::Error&) {
        failed << documents::kDatabaseError;
    }
    for (const QString& m : failed)
        ui::inform(m);
    return failed.isEmpty();
}

void Tshow_lsForm::txm_codeEditChange() { scan(false); }

// True when some code or barcode starts with the text and goes on. With articles 690 and 6901, the
// text 690 gives true and 6901 gives false.
bool Tshow_lsForm::beginsLongerCode(const QString& text) const
{
    const db::Dialect& d = conn().dialect();
    const auto [code, codeValue] = d.startsWith(S("code"), text, true);
    const auto [barcode, barcodeValue] = d.startsWith(S("txm_code"), text, true);
    // The contains-search index narrows the rows where it can; the prefix decides.
    const auto [near, nearValues] = d.containsAnySql(conn(), S("wzdm"), {S("code"), S("txm_code")}, text);
    QVariantList values = nearValues;
    // The order has to follow the placeholders in the statement: those of the narrowing condition,
    // then prefix and text for the code, then the same for the barcode.
    values << codeValue << text << barcodeValue << text;
    return conn()
        .scalar(S("select 1 from wzdm where (%1) and ((%2 and code<>?) or (%3 and txm_code<>?)) limit 1")
                    .arg(near, code, barcode),
                values)
        .isValid();
}

// Turns the text of the scan box into a sale line: find the article, find or add its row, write
// the article into it and let cacu1() do the amount. whole says the code is complete, so a longer
// one is no longer waited for.
void Tshow_lsForm::scan(bool whole)
{
    // Each attempt drops the held code; it is held again below if the new text is still ambiguous.
    waiting_.clear();
    if (!cansave1() || txm_codeEdit->text().isEmpty()) {
        txm_codeEdit->setFocus();
        return;
    }
    const QString text = txm_codeEdit->text();
    // The scan sets the boxes itself, then the line from them.
    const Steering steering(steering_);
    try {
        // One indexed lookup: the article's code, else its barcode.
        db::Query article(S("select code, name, shape, ck_show, rate_show from wzdm where code=? order by %1").arg(db::kRowId),
                          {text}, &conn());
        article.open();
        if (article.isEmpty()) {
            // Reached only when no article has this code, so a code wins over an equal barcode.
            article.setSql(S("select code, name, shape, ck_show, rate_show from wzdm where txm_code=? order by %1").arg(db::kRowId));
            article.setValues({text});
            article.open();
        }
        // The text stays in the box, so the next character can complete it.
        if (article.isEmpty())
            return;
        // A scanner types a code character by character: the beginning of a
        // longer code or barcode waits for the next character or Enter.
        if (!whole && beginsLongerCode(text)) {
            waiting_ = text;
            return;
        }
        const QString code = article.field(0).asString();
        // Kept before the article's own discount overwrites the box; an article already in the
        // sale goes on with what the box showed.
        const QString remembered = show_rateEdit->text();
        const QString rateShow = article.field(4).asString();
        // An empty or zero discount on the article is taken as none set, which means full price.
        show_rateEdit->setText(rateShow.isEmpty() || rateShow == QLatin1String("0") ? S("100") : rateShow);
        wz_nameEdit->setText(article.field(1).asString() + S(" ") + article.field(2).asString());
        wz_priceEdit->setText(article.field(3).asString());
        // An article scanned twice shares one line. If several lines hold it, the lowest row id is
        // used.
        const QVariant existing =
            conn().scalar(S("select %1 from %2 where wz_code=? order by %1").arg(db::kRowId, workTable_), {code});
        qint64 row;
        if (existing.isValid() && !existing.isNull()) {
            row = existing.toLongLong();
            show_rateEdit->setText(remembered.isEmpty() || remembered == QLatin1String("0") ? S("100") : remembered);
            // Counted up from the table and not from the box, which may show another line: 2 in
            // the table becomes 3.
            wz_numEdit->setText(db::floatText(
                conn().scalar(S("select wz_num from %1 where %2=?").arg(workTable_, db::kRowId), {row}).toDouble() + 1));
        } else {
            wz_numEdit->setText(S("1"));
            // The new row gets just the number here, so the update below can fill new and existing
            // rows alike.
            conn().exec(S("insert into %1(code) values(?)").arg(workTable_), {codeEdit->text()});
            row = conn().scalar(S("select max(%1) from %2").arg(db::kRowId, workTable_)).toLongLong();
        }
        // Quantity and amount are left out: cacu1() writes them from the boxes at the end.
        conn().exec(S("update %1 set wz_code=?, code=?, wz_name=?, wz_type=?, wz_price=?, rate=? where %2=?")
                        .arg(workTable_, db::kRowId),
                    {code, codeEdit->text(), article.field(1).asString(), article.field(2).asString(),
                     article.field(3).asDouble(), show_rateEdit->text().toDouble(), row});
        refresh();
        // cacu1() works on the grid's current line, so the cursor has to be on this row before it
        // runs.
        for (int i = 0; i < lines->recordCount(); ++i)
            if (lines->rowIdAt(i) == row) {
                lines->moveTo(i);
                break;
            }
    } catch (const db::Error&) {
        refresh();
    }
    cacu1();
    txm_codeEdit->clear();
    txm_codeEdit->setFocus();
}

// Writes the boxes' figures into the current line and renews total and change. 3 pieces at 20 with
// a discount of 90 pass 5400 to lineAmount(), which stands for 54. Without a current line only the
// boxes are updated.
void Tshow_lsForm::cacu1()
{
    const Steering steering(steering_);
    const double q = number(wz_numEdit), p = number(wz_priceEdit), r = number(show_rateEdit);
    const double amount = helpers::lineAmount(static_cast<long double>(q) * p * r);
    moneyEdit->setText(db::floatText(amount));
    if (lines->active() && lines->currentIndex() >= 0 && !lines->isEmpty()) {
        // Both are taken before the reload: the row id finds the row in SQL, the position puts the
        // cursor back afterwards.
        const qint64 row = lines->rowIdAt(lines->currentIndex());
        const int at = lines->currentIndex();
        try {
            // An open grid edit is posted first, so that the figures from the boxes are written
            // last.
            if (lines->editing())
                lines->post();
            conn().exec(S("update %1 set wz_price=?, rate=?, wz_money=?, wz_num=? where %2=?").arg(workTable_, db::kRowId),
                        {p, r, amount, q, row});
        } catch (const db::Error&) {
        }
        refresh();
        if (at < lines->recordCount())
            lines->moveTo(at);
    }
    All_money11();
    // Has to follow All_money11(), as it uses the new total: 100 received for a total of 54 gives
    // 46.
    rest_moneyEdit->setText(db::floatText(number(sk_moneyEdit) - all_moneyEdit->text().toDouble()));
}

// The kind's recompute() works on the work table, so changes must be written there first. On a
// database error the box keeps the previous total.
void Tshow_lsForm::All_money11()
{
    try {
        all_moneyEdit->setText(db::floatText(kind().recompute(conn(), workTable_)));
    } catch (const db::Error&) {
    }
}

void Tshow_lsForm::sk_moneyEditChange()
{
    const QString text = sk_moneyEdit->text();
    if (grobalsForm->isfloat(text)) {
        // A 0 is what the resets write, and they set the change box themselves.
        if (text != QLatin1String("0"))
            rest_moneyEdit->setText(db::floatText(text.toDouble() - all_moneyEdit->text().toDouble()));
    } else if (!text.isEmpty()) {
        ui::inform(S("请输入数字"));
    }
    // Comes after the change has been worked out, so the panel shows the new figure.
    totalLabel->setText(S("小计:") + all_moneyEdit->text() + S("元"));
    receivedLabel->setText(S("实收:") + sk_moneyEdit->text() + S("元"));
    changeLabel->setText(S("找零:") + rest_moneyEdit->text() + S("元"));
}

// The till number is part of the document number, so a valid one renumbers the document: till 12
// on 5 January 2024 ends in -ls12240105001. A refused entry leaves the number as it was.
void Tshow_lsForm::tableEditChange()
{
    const QString text = tableEdit->text();
    if (!grobalsForm->isint(text))
        ui::inform(S("请输入数字"));
    else if (text.size() > 3)
        ui::inform(S("收款台编号必须为数字，不得超过3位"));
    else
        codeEdit->setText(cac_codefirst(DateTimePicker1->date()));
}

// The department's short name starts the document number, so choosing another builds the number
// again.
void Tshow_lsForm::departmentBoxChange() { codeEdit->setText(cac_codefirst(DateTimePicker1->date())); }

void Tshow_lsForm::cardEditChange()
{
    try {
        const QString name =
            conn().scalar(S("select unitname from xfdm where card=? order by %1").arg(db::kRowId), {cardEdit->text()}).toString();
        // Runs at each keystroke, so a card number typed halfway usually finds nobody; the name
        // shown is then kept.
        if (!name.isEmpty())
            xfmcEdit->setText(name);
    } catch (const db::Error&) {
    }
}

void Tshow_lsForm::xfdmBitBtnClick()
{
    const QString code = documents::pickCustomer();
    // An empty code means no customer was picked.
    if (code.isEmpty())
        return;
    try {
        const QString name = documents::partnerNameFor(conn(), S("xfdm"), code);
        if (!name.isEmpty())
            xfmcEdit->setText(name);
    } catch (const db::Error&) {
    }
}

// The first article picked goes into the current line and the others are added. With the cursor on
// a line and A, B and C picked, that line becomes A, and B and C get new rows.
void Tshow_lsForm::DBGrid1DblClick()
{
    const QStringList codes = documents::pickArticles(storeBox->text());
    if (codes.isEmpty()) {
        ui::inform(S("你没有选择商品"));
        return;
    }
    qint64 target = lines->active() && lines->currentIndex() >= 0 && !lines->isEmpty()
                        ? lines->rowIdAt(lines->currentIndex())
                        : -1;
    for (const QString& code : codes) {
        try {
            // Inserts when there is no current line, or when the update finds no row to change.
            if (target < 0 ||
                conn().exec(S("update %1 set wz_code=?, code=? where %2=?").arg(workTable_, db::kRowId),
                            {code, codeEdit->text(), target}) == 0)
                conn().exec(S("insert into %1(wz_code, code) values(?, ?)").arg(workTable_), {code, codeEdit->text()});
        } catch (const db::Error&) {
            refresh();
            continue;
        }
        // From here on articles are added. A code that failed skips this, so the next one still
        // gets the current line.
        target = -1;
        grobalsForm->seekwzdm2(workTable_, S("wz_code"), code);
    }
    refresh();
    // refresh() does not touch the boxes, so they are filled here.
    lineToBoxes();
}

// Stores the sale and leaves the window ready for the next one. When the save is refused, the
// lines and boxes stay as they are for correction; the return value tells printBitBtnClick() which
// way it went.
bool Tshow_lsForm::save1()
{
    skPanel->hide();
    try {
        // save() works from the work table, so a cell still being edited has to be written there
        // first.
        if (lines->editing())
            lines->post();
    } catch (const db::Error&) {
    }
    const QString number = codeEdit->text();
    const documents::SaveResult r = documents::save(conn(), kind(), document());
    // Shown before the result is looked at, so messages of a successful save appear as well.
    for (const QString& m : r.messages)
        ui::inform(m);
    if (!r.saved)
        return false;
    try {
        conn().exec(S("delete from %1").arg(workTable_));
    } catch (const db::Error&) {
    }
    refresh();
    editfirst1();
    QString next;
    // The next number follows from the one just stored.
    grobalsForm->codenext(number, next);
    codeEdit->setText(next);
    return true;
}

void Tshow_lsForm::okBitBtnClick() { save1(); }

void Tshow_lsForm::printBitBtnClick()
{
    skPanel->hide();
    const QString pdf = os::workFile(S("till.pdf"));
    // With 存盘 disabled there is nothing to store, as for a sale loaded from the database, so its
    // receipt is just printed.
    if (!okBitBtn->isEnabled()) {
        report::printText(p_show(), pdf);
        return;
    }
    // The receipt of the sale as it stands, printed once the sale is stored:
    // no receipt for a sale that was refused.
    const QStringList receipt = p_show();
    if (!save1())
        return;
    // The sale is stored by now, so a failed print is reported and nothing is undone.
    if (!report::printText(receipt, pdf))
        ui::inform(S("小票打印出错,本单已存盘"));
}

void Tshow_lsForm::print1BitBtnClick()
{
    skPanel->hide();
    report::printText(p_show1(), os::workFile(S("summary.pdf")));
}

// Collects the receipt from the work table and the boxes and changes nothing. A database error
// leaves out what had not been read yet.
QStringList Tshow_lsForm::p_show() const
{
    sales::TillReceipt r;
    try {
        db::Query unit(S("select userunit, username from userunit order by %1").arg(db::kRowId), {}, &conn());
        unit.open();
        if (!unit.isEmpty()) {
            r.company = unit.field(0).asString();
            r.operatorName = unit.field(1).asString();
        }
        // Leaves out the starting row, which has no article, and rows without a quantity.
        db::Query q(S("select wz_name, wz_num, wz_price, rate from %1 where coalesce(wz_code,'')<>'' and wz_num is not null "
                      "order by %2")
                        .arg(workTable_, db::kRowId),
                    {}, &conn());
        q.open();
        for (int i = 0; i < q.recordCount(); ++i)
            r.lines << sales::TillLine{q.valueAt(i, 0).asString(), q.valueAt(i, 1).asDouble(), q.valueAt(i, 2).asDouble(),
                                       q.valueAt(i, 3).asDouble()};
    } catch (const db::Error&) {
    }
    // The session's operator stands in when userunit gives no name.
    if (r.operatorName.isEmpty())
        r.operatorName = session::operatorName();
    r.register_ = tableEdit->text();
    r.dateTime = QDate::currentDate().toString(S("yyyy-MM-dd")) + S(" ") + QTime::currentTime().toString(S("HH:mm:ss"));
    r.number = codeEdit->text();
    r.totalNum = grobalsForm->All_num1(workTable_);
    // Taken as text from the boxes, so the receipt shows the same figures as the window.
    r.total = all_moneyEdit->text();
    r.received = sk_moneyEdit->text();
    r.change = rest_moneyEdit->text();
    return sales::tillReceiptLines(r);
}

// Builds the day's summary by article category in a second work table, so the sale in progress is
// not disturbed.
QStringList Tshow_lsForm::p_show1()
{
    QString company;
    QList<sales::SummaryGroup> groups;
    try {
        company = conn().scalar(S("select userunit from userunit order by %1").arg(db::kRowId)).toString();
        // Emptied first, or a second print would count the day twice.
        conn().exec(S("delete from %1").arg(summaryTable_));
        // Every kind's lines of the day, with their article's category.
        conn().exec(S("insert into %1(code, wz_code, wz_num, wz_price, rate, wz_money, remark) "
                      "select code, wz_code, wz_num, wz_price, rate, wz_money, remark from show_all where date1=? order by %2")
                        .arg(summaryTable_, db::kRowId),
                    {conn().coerce(S("show_all"), S("date1"), DateTimePicker1->date())});
        // max() gives a single value even if several articles share the code, and coalesce()
        // gathers lines without a category under the empty one.
        conn().exec(S("update %1 set wzdml=coalesce((select max(w.type) from wzdm w where w.code=%1.wz_code), '')")
                        .arg(summaryTable_));
        db::Query q(S("select wzdml, sum(wz_num) as all_num, sum(wz_money) as all_wz_money from %1 group by wzdml")
                        .arg(summaryTable_),
                    {}, &conn());
        q.open();
        for (int i = 0; i < q.recordCount(); ++i)
            groups << sales::SummaryGroup{q.valueAt(i, 0).asString(), q.valueAt(i, 1).asDouble(), q.valueAt(i, 2).asDouble()};
    } catch (const db::Error&) {
    }
    return sales::daySummaryLines(company, QDate::currentDate().toString(S("yyyy-MM-dd")), groups,
                                  grobalsForm->All_num1(summaryTable_),
                                  grobalsForm->All_num2(summaryTable_, S("wz_money")));
}

// Takes the current line off the sale. Its values are read first, because the delete and the
// reload change what the grid points at.
void Tshow_lsForm::deleteBitBtnClick()
{
    skPanel->hide();
    if (!lines->active() || lines->isEmpty())
        return;
    const QString code = lines->field(S("wz_code")).asString();
    const double num = lines->field(S("wz_num")).asDouble();
    txm_codeEdit->clear();
    try {
        // A quantity that reads 0 may be one never set, which wz_num=? would not match, so the
        // article alone decides then. A row with neither quantity nor article is kept.
        if (num != 0)
            conn().exec(S("delete from %1 where wz_code=? and wz_num=?").arg(workTable_), {code, num});
        else if (!code.isEmpty())
            conn().exec(S("delete from %1 where wz_code=?").arg(workTable_), {code});
    } catch (const db::Error&) {
    }
    // The total comes from the work table, so it can be renewed before the grid is reloaded.
    All_money11();
    refresh();
    lineToBoxes();
}

// Drops the sale in the work table and deletes no stored document. daytoalldbfirst() then opens
// the day again from its first one.
void Tshow_lsForm::deleteBitBtn1Click()
{
    skPanel->hide();
    if (!ui::confirm(S("确定要删除吗?")))
        return;
    editfirst1();
    daytoalldbfirst(DateTimePicker1->date());
}

// Starts an empty document but keeps the header controls, so warehouse, department and payment
// carry over to the next sale.
void Tshow_lsForm::appendBitBtnClick()
{
    editfirst1();
    setSaved(false);
    try {
        conn().exec(S("delete from %1").arg(workTable_));
    } catch (const db::Error&) {
    }
    refresh();
    QString next;
    if (seekADOQuery->active() && !seekADOQuery->isEmpty()) {
        // The list is sorted by code, so its last row holds the highest number in it, and
        // codenext() goes on from there.
        seekADOQuery->last();
        grobalsForm->codenext(seekADOQuery->field(0).asString(), next);
    }
    codeEdit->setText(next);
}

// A database error leaves the count at 0 and is treated like a number that does not exist.
void Tshow_lsForm::findBitBtnClick()
{
    int found = 0;
    try {
        found = conn().scalar(S("select count(*) from show_name where code=?"), {codeEdit->text()}).toInt();
    } catch (const db::Error&) {
    }
    if (found > 0) {
        toshow(codeEdit->text());
        return;
    }
    // With no document on show there is nothing to store or delete. The button for a new document
    // stays usable and enables these again through setSaved().
    okBitBtn->setEnabled(false);
    deleteBitBtn->setEnabled(false);
    deleteBitBtn1->setEnabled(false);
    editfirst();
    try {
        conn().exec(S("delete from %1").arg(workTable_));
    } catch (const db::Error&) {
    }
    refresh();
    ui::inform(S("没有你要查找的销售单"));
}

// The row must exist; the callers check that. The query's cursor stays on it, and the previous and
// next buttons count from there.
void Tshow_lsForm::goToList(int row)
{
    seekADOQuery->moveTo(row);
    codeEdit->setText(seekADOQuery->field(0).asString());
    toshow(codeEdit->text());
}

// Reads the day's list again instead of moving to row 0, so sales stored since then join the list.
void Tshow_lsForm::firstBitBtnClick()
{
    skPanel->hide();
    daytoalldbfirst(DateTimePicker1->date());
    // On a day without documents only the starting row was made, so the boxes and the total are
    // brought in line with it here.
    dbgridtoedit();
    All_money11();
}

void Tshow_lsForm::priorSpeedButtonClick()
{
    skPanel->hide();
    if (!seekADOQuery->active() || seekADOQuery->isEmpty()) {
        ui::inform(S("这是第一张单"));
        // The list's first entry again, which on an empty list is no sale:
        // a new one without a number.
        codeEdit->clear();
        toshow(QString());
        return;
    }
    // At the first document the message appears and that document is loaded once more, dropping
    // any changes to its lines in the work table.
    if (seekADOQuery->currentIndex() <= 0) {
        ui::inform(S("这是第一张单"));
        goToList(0);
    } else {
        goToList(seekADOQuery->currentIndex() - 1);
    }
}

// Stops at the end without reloading: with five documents the rows are 0 to 4, and at 4 only the
// message appears.
void Tshow_lsForm::nextBitBtnClick()
{
    skPanel->hide();
    if (!seekADOQuery->active() || seekADOQuery->isEmpty())
        ui::inform(kind().noDocuments);
    else if (seekADOQuery->currentIndex() >= seekADOQuery->recordCount() - 1)
        ui::inform(S("这是最后一张单"));
    else
        goToList(seekADOQuery->currentIndex() + 1);
}

// Goes to the last row of the list as it was read when the day was opened.
void Tshow_lsForm::lastBitBtnClick()
{
    skPanel->hide();
    if (!seekADOQuery->active() || seekADOQuery->isEmpty())
        ui::inform(kind().noDocuments);
    else
        goToList(seekADOQuery->recordCount() - 1);
}
