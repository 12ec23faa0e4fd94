#include "documentform.h"
#include "widgets.h"

#include "pickers.h"
#include "save.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/files.h"
#include "platform/os/gbk.h"
#include "platform/ui/messages.h"
#include "shell/amountwords.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace documents {

namespace {

db::Connection& conn() { return *db::Connection::main(); }

// The choices only a document window reads (the retail counter saves its
// kind through the pipeline with a window of its own).
void requireWindowStated(const Kind& kind)
{
    const char* missing = !kind.departmentChoice  ? "departmentChoice"
                          : !kind.personList      ? "personList"
                          : !kind.articleUpdate   ? "articleUpdate"
                          : !kind.scanRepeat      ? "scanRepeat"
                          : !kind.scanBox         ? "scanBox"
                          : !kind.lineDeletion    ? "lineDeletion"
                          : !kind.typedTotal      ? "typedTotal"
                          : !kind.emptyDayState   ? "emptyDayState"
                          : !kind.gridDeletion    ? "gridDeletion"
                          : !kind.typedCode       ? "typedCode"
                          : !kind.lineType.isEmpty() && !kind.otherKindNumber ? "otherKindNumber"
                                                                                : nullptr;
    if (missing)
        qFatal("document kind %s states no %s", qPrintable(kind.key), missing);
}

// Calls back whenever the watched widget takes the focus.
class OnFocusIn : public QObject {
public:
    OnFocusIn(QWidget* watched, std::function<void()> call) : QObject(watched), call_(std::move(call))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            call_();
        return false;
    }

private:
    std::function<void()> call_;
};

}  // namespace

DocumentForm::DocumentForm(const Kind& kind, QWidget* parent) : ui::Window(parent), kind_(&kind)
{
    requireStated(kind);
    requireWindowStated(kind);
    setCaption(kind.caption);
    setReactivateAfterPreview(kind.afterPreview == AfterPreview::OpensAgain);
    DateTimePicker1 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker1"));
    inputDateTimePicker = named(new ui::DateEdit(this), QStringLiteral("inputDateTimePicker"));
    CodeEdit = named(new QLineEdit(this), QStringLiteral("CodeEdit"));
    departmentBox = named(new ui::ComboBox(this), QStringLiteral("departmentBox"));
    name1Box = named(new ui::ComboBox(this), QStringLiteral("name1Box"));
    storeBox = named(new ui::ComboBox(this), QStringLiteral("storeBox"));
    partnerEdit = new QLineEdit(this);
    partnerEdit->setReadOnly(true);
    partnerButton = button(this, QStringLiteral("选择"), QString());
    orderBox = kind.orderHeaderTable.isEmpty() ? nullptr : new ui::ComboBox(this);
    ExplainEdit = named(new QLineEdit(this), QStringLiteral("ExplainEdit"));
    All_MoneyEdit = named(new QLineEdit(this), QStringLiteral("All_MoneyEdit"));
    txm_codeEdit = named(new QLineEdit(this), QStringLiteral("txm_codeEdit"));
    soft_label = named(new QLabel(this), QStringLiteral("soft_label"));
    operatorLabel = named(new QLabel(this), QStringLiteral("operator"));
    now_date = named(new QLabel(this), QStringLiteral("now_date"));
    DBGrid1 = named(new ui::DataGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("双击鼠标左键选择物资名称"));
    DBGrid1->installEventFilter(this);
    lines = new db::Table(db::Connection::main(), QString(), this);
    seekADOQuery = new db::Query(db::Connection::main(), this);

    okBitBtn = button(this, QStringLiteral("存盘"), QStringLiteral("okBitBtn"));
    addBitBtn = button(this, QStringLiteral("增加商品"), QStringLiteral("addBitBtn"));
    writeBitBtn = button(this, QStringLiteral("编辑商品"), QStringLiteral("writeBitBtn"));
    deleteBitBtn = button(this, QStringLiteral("删除商品"), QStringLiteral("deleteBitBtn"));
    refreshBitBtn = button(this, QStringLiteral("刷新"), QStringLiteral("refreshBitBtn"));
    printBitBtn = button(this, QStringLiteral("打印"), QStringLiteral("printBitBtn"));
    quitBitBtn = button(this, QStringLiteral("退出"), QStringLiteral("quitBitBtn"));
    firstBitBtn = button(this, QStringLiteral("第一张单"), QStringLiteral("firstBitBtn"));
    priorSpeedButton = button(this, QStringLiteral("上一张单"), QStringLiteral("priorSpeedButton"));
    nextBitBtn = button(this, QStringLiteral("下一张单"), QStringLiteral("nextBitBtn"));
    lastBitBtn = button(this, QStringLiteral("最后一张单"), QStringLiteral("lastBitBtn"));
    appendBitBtn = button(this, QStringLiteral("增加一张单"), QStringLiteral("appendBitBtn"));
    deleteBitBtn1 = button(this, QStringLiteral("删除本单"), QStringLiteral("deleteBitBtn1"));
    seek_cxBitBtn = button(this, QStringLiteral("查找单据"), QStringLiteral("seek_cxBitBtn"));
    findBitBtn = button(this, QStringLiteral("查找单号"), QStringLiteral("findBitBtn"));
    out_dataBitBtn = button(this, QStringLiteral("导出数据"), QStringLiteral("out_dataBitBtn"));
    in_dataBitBtn = button(this, QStringLiteral("导入数据"), QStringLiteral("in_dataBitBtn"));
    in_bomBitBtn = button(this, QStringLiteral("从BOM导入"), QStringLiteral("in_bomBitBtn"));
    helpBitBtn = button(this, QStringLiteral("帮助"), QStringLiteral("helpBitBtn"));
    bindQuit(quitBitBtn);

    // Layout: header boxes above, the grid with the right-hand buttons,
    // the bottom row, the footer.
    auto* top = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(findBitBtn);
    tools->addWidget(out_dataBitBtn);
    tools->addWidget(in_dataBitBtn);
    tools->addWidget(in_bomBitBtn);
    tools->addWidget(helpBitBtn);
    tools->addStretch();
    top->addLayout(tools);
    headerGrid_ = new QGridLayout;
    auto put = [this](int row, int col, const QString& label, QWidget* w) {
        headerGrid_->addWidget(new QLabel(label, this), row, col * 2);
        headerGrid_->addWidget(w, row, col * 2 + 1);
    };
    put(0, 0, kind.dateLabel, DateTimePicker1);
    put(0, 1, QStringLiteral("录入日期"), inputDateTimePicker);
    put(0, 2, kind.numberLabel, CodeEdit);
    put(1, 0, kind.departmentLabel, departmentBox);
    put(1, 1, kind.personLabel, name1Box);
    // Kinds without a warehouse (orders) show no warehouse box.
    if (!kind.storeLabel.isEmpty())
        put(1, 2, kind.storeLabel, storeBox);
    else
        storeBox->hide();
    auto* partner = new QHBoxLayout;
    partner->setContentsMargins(0, 0, 0, 0);
    partner->addWidget(partnerEdit);
    partner->addWidget(partnerButton);
    auto* partnerBox = new QWidget(this);
    partnerBox->setLayout(partner);
    // Kinds without a partner (warehouse documents) show no partner box.
    if (!kind.partnerTable.isEmpty())
        put(2, 0, kind.partnerLabel, partnerBox);
    else
        partnerBox->hide();
    if (orderBox)
        put(2, 1, kind.orderLabel, orderBox);
    put(2, 2, QStringLiteral("条形码扫描"), txm_codeEdit);
    put(3, 0, kind.explainLabel, ExplainEdit);
    if (!kind.totalLabel.isEmpty())
        put(3, 2, kind.totalLabel, All_MoneyEdit);
    else
        All_MoneyEdit->hide();
    top->addLayout(headerGrid_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    side_ = new QVBoxLayout;
    for (QPushButton* b : {firstBitBtn, priorSpeedButton, nextBitBtn, lastBitBtn, appendBitBtn, deleteBitBtn1,
                           seek_cxBitBtn})
        side_->addWidget(b);
    side_->addStretch();
    middle->addLayout(side_);
    top->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {okBitBtn, addBitBtn, writeBitBtn, deleteBitBtn, refreshBitBtn, printBitBtn, quitBitBtn})
        bottom->addWidget(b);
    top->addLayout(bottom);
    statusPanel = named(new QWidget(this), QStringLiteral("statusPanel"));
    auto* footer = new QHBoxLayout(statusPanel);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addWidget(soft_label);
    footer->addSpacing(20);
    footer->addWidget(new QLabel(QStringLiteral("操作员："), this));
    operatorLabel->setMinimumWidth(100);
    now_date->setMinimumWidth(100);
    footer->addWidget(operatorLabel);
    footer->addSpacing(20);
    footer->addWidget(new QLabel(QStringLiteral("日期："), this));
    footer->addWidget(now_date);
    footer->addStretch();
    top->addWidget(statusPanel);
    resize(980, 620);

    bindControl(QStringLiteral("name1"), name1Box);
    if (!kind.storeLabel.isEmpty())
        bindControl(QStringLiteral("store"), storeBox);
    bindControl(QStringLiteral("explain"), ExplainEdit);
    bindControl(QStringLiteral("department"), departmentBox);
    if (orderBox)
        bindControl(kind.orderColumn, orderBox);

    QList<db::FieldDef> defs;
    for (const auto& [column, caption] : kind.gridColumns)
        defs << db::FieldDef{column, caption};
    defs << db::FieldDef{QStringLiteral("a2"), QString(), 0, false};
    lines->setFieldDefs(defs);
    DBGrid1->setNumberCheck(QStringLiteral("请输入数字"), {{{QStringLiteral("wz_num"), QStringLiteral("wz_price")},
                                                         {QStringLiteral("tax_rate"), QStringLiteral("rate")}}});
    lines->onFieldChange(QStringLiteral("wz_code"), [this](db::Table&) { codeTyped(); });
    for (const char* f : {"wz_num", "wz_price", "tax_rate", "rate"})
        lines->onFieldChange(QString::fromLatin1(f), [this, f](db::Table&) { lineEdited(QString::fromLatin1(f)); });

    connect(okBitBtn, &QPushButton::clicked, this, &DocumentForm::okBitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, &DocumentForm::addBitBtnClick);
    connect(writeBitBtn, &QPushButton::clicked, this, &DocumentForm::writeBitBtnClick);
    connect(deleteBitBtn, &QPushButton::clicked, this, &DocumentForm::deleteBitBtnClick);
    connect(refreshBitBtn, &QPushButton::clicked, this, &DocumentForm::refreshBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &DocumentForm::printBitBtnClick);
    connect(firstBitBtn, &QPushButton::clicked, this, &DocumentForm::firstBitBtnClick);
    connect(priorSpeedButton, &QPushButton::clicked, this, &DocumentForm::priorSpeedButtonClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &DocumentForm::nextBitBtnClick);
    connect(lastBitBtn, &QPushButton::clicked, this, &DocumentForm::lastBitBtnClick);
    connect(appendBitBtn, &QPushButton::clicked, this, &DocumentForm::appendBitBtnClick);
    connect(deleteBitBtn1, &QPushButton::clicked, this, &DocumentForm::deleteBitBtn1Click);
    connect(findBitBtn, &QPushButton::clicked, this, &DocumentForm::findBitBtnClick);
    connect(out_dataBitBtn, &QPushButton::clicked, this, &DocumentForm::out_dataBitBtnClick);
    connect(in_dataBitBtn, &QPushButton::clicked, this, &DocumentForm::in_dataBitBtnClick);
    connect(in_bomBitBtn, &QPushButton::clicked, this, &DocumentForm::in_bomBitBtnClick);
    connect(partnerButton, &QPushButton::clicked, this, &DocumentForm::selectPartner);
    connect(seek_cxBitBtn, &QPushButton::clicked, this, [this] { openers::show(kind_->key + QStringLiteral("_cx")); });
    connect(helpBitBtn, &QPushButton::clicked, this, [] { openers::show(QStringLiteral("remarks")); });
    connect(DBGrid1, &ui::DataGrid::gridDoubleClicked, this, &DocumentForm::DBGrid1DblClick);
    connect(txm_codeEdit, &QLineEdit::textEdited, this, &DocumentForm::txm_codeEditChange);
    // Entering the box scans what it holds as well.
    new OnFocusIn(txm_codeEdit, [this] { txm_codeEditChange(); });
    connect(departmentBox, &ui::ComboBox::entered, this, &DocumentForm::departmentBoxEnter);
    connect(departmentBox, &ui::ComboBox::changed, this, &DocumentForm::departmentBoxChange);
    connect(name1Box, &ui::ComboBox::entered, this, &DocumentForm::name1BoxEnter);
    connect(storeBox, &ui::ComboBox::entered, this, &DocumentForm::storeBoxEnter);
    connect(storeBox, &ui::ComboBox::changed, this, &DocumentForm::storeBoxChange);
    connect(DateTimePicker1, &ui::DateEdit::changed, this, &DocumentForm::DateTimePicker1Change);
    connect(inputDateTimePicker, &ui::DateEdit::changed, this, &DocumentForm::DateTimePicker1Change);
    if (orderBox) {
        connect(orderBox, &ui::ComboBox::entered, this, &DocumentForm::orderBoxEnter);
        connect(orderBox, &ui::ComboBox::changed, this, &DocumentForm::orderBoxChange);
    }
}

DocumentForm::~DocumentForm() = default;

void DocumentForm::bindControl(const QString& column, QWidget* control) { controls_.insert(column, control); }

void DocumentForm::setKind(const Kind& kind)
{
    requireStated(kind);
    requireWindowStated(kind);
    kind_ = &kind;
    loaded_.clear();  // a document of the other kind is no longer the window's
    setReactivateAfterPreview(kind.afterPreview == AfterPreview::OpensAgain);
    for (const auto& [column, text] : {std::pair{0, kind.dateLabel}, std::pair{4, kind.numberLabel}})
        if (QLayoutItem* item = headerGrid_->itemAtPosition(0, column); item && item->widget())
            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                label->setText(text);
}

void DocumentForm::hideBox(QWidget* box)
{
    box->hide();
    const int at = headerGrid_->indexOf(box);
    if (at < 0)
        return;
    int row, column, rows, columns;
    headerGrid_->getItemPosition(at, &row, &column, &rows, &columns);
    if (QLayoutItem* caption = headerGrid_->itemAtPosition(row, column - 1); caption && caption->widget())
        caption->widget()->hide();
}

QPushButton* DocumentForm::sideButton(const QString& caption, const QString& name)
{
    QPushButton* b = button(this, caption, name);
    side_->insertWidget(side_->count() - 1, b);
    return b;
}

QString DocumentForm::controlText(const QString& column) const
{
    QWidget* w = controls_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QComboBox*>(w))
        return b->currentText();
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    return QString();
}

void DocumentForm::setControlText(const QString& column, const QString& text)
{
    QWidget* w = controls_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* b = qobject_cast<ui::ComboBox*>(w))
        b->setText(text);
    else if (auto* d = qobject_cast<ui::DateEdit*>(w))
        d->setDate(QDate::fromString(text.left(10), Qt::ISODate));
}

Document DocumentForm::document() const
{
    Document d;
    d.number = CodeEdit->text();
    d.date = DateTimePicker1->date();
    d.inputDate = inputDateTimePicker->date();
    d.operatorName = session::operatorName();
    d.partnerName = partnerEdit->text();
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        d.controls.insert(it.key(), controlText(it.key()));
    d.workTable = workTable_;
    d.loaded = loaded_;
    d.loadedMark = loadedMark_;
    return d;
}

// ---- opening and loading ----

void DocumentForm::activate()
{
    if (*kind_->captionSuffix == ui::CaptionSuffix::ProductName)
        setCaptionSuffix(QStringLiteral("-") + grobalsForm->get_software_name());
    soft_label->setText(grobalsForm->get_print_label1());
    now_date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    operatorLabel->setText(session::operatorName());
    if (!readyToSetUp()) {
        // Never set up, nothing can be edited (the entry right is not read).
        if (workTable_.isEmpty()) {
            setState(State::Saved);
            appendBitBtn->setEnabled(false);
        }
        return;
    }
    mayEdit_ = openers::hasRight(kind_->rightsKey.isEmpty() ? kind_->key : kind_->rightsKey, openers::kEntry);
    codeEntry_ = true;
    if (workTable_.isEmpty() && grobalsForm->tonewtable(kind_->templateTable, workTable_)) {
        lines->setTableName(workTable_);
        DBGrid1->setDataset(lines);
    }
    DateTimePicker1->setEnabled(true);
    editfirst();
    Forminit();
    setState(State::New);
    daytoalldbfirst(QDate::currentDate());
    partnerEdit->setReadOnly(true);
    setState(state_);
}

void DocumentForm::closing() {}

// The window's keys: Enter in a header box moves on as Tab does; in the grid
// Enter commits the cell and the cursor stays in the grid, Tab and Shift+Tab
// move between the cells, Ctrl+Tab and Ctrl+Shift+Tab go on to the next and
// previous control (存盘 and the other buttons), all as every window and grid
// has them (ui::Window, ui::DataGrid); Ctrl+Del deletes the grid's line as
// the kind says.
bool DocumentForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == DBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            gridDeleteLine();
            return true;
        }
    }
    return ui::Window::eventFilter(watched, e);
}

void DocumentForm::setState(State s)
{
    state_ = s;
    const bool edit = s == State::New;
    okBitBtn->setEnabled(edit);
    addBitBtn->setEnabled(edit);
    deleteBitBtn->setEnabled(edit);
    writeBitBtn->setEnabled(edit);
    deleteBitBtn1->setEnabled(s != State::Saved);
    appendBitBtn->setEnabled(true);
    // A new document's grid takes edits; a stored one's follows the kind.
    if (s == State::New)
        DBGrid1->setReadOnly(false);
    else if (s == State::Saved && *kind_->storedGrid != StoredGrid::ByStatus)
        DBGrid1->setReadOnly(*kind_->storedGrid == StoredGrid::ReadOnly);
    stateApplied(s);
    // Last, so that no state and no kind's own rule enables them.
    for (const auto& [which, button] : editButtons())
        if (!mayUse(which))
            button->setEnabled(false);
}

bool DocumentForm::mayUse(EditButton button) const { return documents::mayUse(*kind_, button, mayEdit_); }

QList<std::pair<EditButton, QPushButton*>> DocumentForm::editButtons() const
{
    return {{EditButton::Save, okBitBtn},
            {EditButton::AddLine, addBitBtn},
            {EditButton::EditLine, writeBitBtn},
            {EditButton::DeleteLine, deleteBitBtn},
            {EditButton::DeleteDocument, deleteBitBtn1},
            {EditButton::NewDocument, appendBitBtn}};
}

void DocumentForm::editfirst()
{
    // The header reset leaves no stored document on screen until one is
    // loaded again.
    loaded_.clear();
    CodeEdit->clear();
    name1Box->setText(QString());
    storeBox->setText(QString());
    partnerEdit->clear();
    ExplainEdit->clear();
    departmentBox->setText(QString());
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (kind_->headerReset->keeps.contains(it.key()))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            e->clear();
        else if (auto* b = qobject_cast<ui::ComboBox*>(it.value()))
            b->setText(QString());
    }
    editfirst1();
}

void DocumentForm::editfirst1()
{
    All_MoneyEdit->setText(QStringLiteral("0"));
    All_MoneyEdit->setReadOnly(!kind_->typedTotal->afterReset);
}

void DocumentForm::Forminit()
{
    DateTimePicker1->setDate(QDate::currentDate());
    inputDateTimePicker->setDate(QDate::currentDate());
}

void DocumentForm::refreshLines()
{
    try {
        if (lines->active())
            lines->refresh();
        else if (!workTable_.isEmpty())
            lines->open();
    } catch (const db::Error&) {
        lines->close();
    }
}

void DocumentForm::clearWork()
{
    if (workTable_.isEmpty())
        return;
    try {
        if (lines->editing())
            lines->cancel();
        conn().exec(QStringLiteral("delete from %1").arg(workTable_));
    } catch (const db::Error&) {
    }
    refreshLines();
}

void DocumentForm::insertBlankLine(const QString& number)
{
    try {
        QString columns = QStringLiteral("code");
        QString marks = QStringLiteral("?");
        for (const QString& c : kind_->blankZeros) {
            columns += QLatin1Char(',') + c;
            marks += QStringLiteral(",0");
        }
        conn().exec(QStringLiteral("insert into %1(%2) values(%3)").arg(workTable_, columns, marks), {number});
    } catch (const db::Error&) {
    }
    refreshLines();
}

bool DocumentForm::find_date(const QDate& date)
{
    try {
        const bool typed = !kind_->lineType.isEmpty();
        seekADOQuery->setSql(QStringLiteral("select distinct code from %1 where date1=?%2 order by code")
                                 .arg(kind_->headerTable, typed ? QStringLiteral(" and type1=?") : QString()));
        QVariantList args{conn().coerce(kind_->headerTable, QStringLiteral("date1"), date)};
        if (typed)
            args << kind_->lineType;
        seekADOQuery->setValues(args);
        seekADOQuery->open();
        return true;
    } catch (const db::Error&) {
        seekADOQuery->close();
        grobalsForm->error_db(kind_->headerTable);
        return false;
    }
}

void DocumentForm::daytoalldbfirst(const QDate& date)
{
    editfirst();
    Forminit();
    clearWork();
    find_date(date);
    if (!seekADOQuery->active() || seekADOQuery->isEmpty()) {
        if (kind_->emptyDay == EmptyDay::BlankLine)
            insertBlankLine(CodeEdit->text());
        if (kind_->emptyDayState == EmptyDayState::NewDocument)
            setState(State::New);
    } else {
        seekADOQuery->first();
        const QString number = seekADOQuery->field(0).asString();
        CodeEdit->setText(number);
        if (number.isEmpty())
            ui::inform(kind_->emptyNumber);
        else {
            load(number);
            All_money11();
        }
    }
    refreshLines();
}

void DocumentForm::load(const QString& number)
{
    lines->disableControls();
    clearWork();
    editfirst();
    loaded_.clear();
    CodeEdit->setText(number);
    QStringList columns = kind_->loadColumns;
    try {
        // Read before what is shown: a change in between makes the mark
        // older than the screen, and a write is then refused, never the
        // reverse.
        loadedMark_ = storedMark(conn(), *kind_, number);
    } catch (const db::Error&) {
        loadedMark_ = {};
    }
    try {
        const bool typed = ownKindOnly();
        QVariantList args{number};
        if (typed)
            args << kind_->lineType;
        conn().exec(QStringLiteral("insert into %1(%2) select %2 from %3 where code=?%4 order by %5")
                        .arg(workTable_, columns.join(','), kind_->lineTable,
                             typed ? QStringLiteral(" and type1=?") : QString(), QString(db::kRowId)),
                    args);
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_->lineTable);
    }
    showSavedHeader(number);
    refreshLines();
    grobalsForm->towzdm(grobalsForm->ADOQuery1, lines, workTable_, QStringLiteral("wz_code"));
    refreshLines();
    if (lines->isEmpty()) {
        insertBlankLine(number);
        All_money11();
    }
    lines->enableControls();
}

bool DocumentForm::ownKindOnly() const
{
    return !kind_->lineType.isEmpty() && kind_->otherKindNumber == OtherKindNumber::NoLines;
}

void DocumentForm::showSavedHeader(const QString& number)
{
    // The first header of the number, of whatever kind, unless the kind
    // loads nothing of another kind.
    const bool typed = ownKindOnly();
    QVariantList args{number};
    if (typed)
        args << kind_->lineType;
    db::Query header(QStringLiteral("select * from %1 where code=?%2 order by %3")
                         .arg(kind_->headerTable, typed ? QStringLiteral(" and type1=?") : QString(), db::kRowId),
                     args, &conn());
    try {
        header.open();
    } catch (const db::Error&) {
        return;
    }
    if (header.isEmpty()) {
        setState(State::New);
        DBGrid1->setReadOnly(false);
        headerShown(nullptr);
        return;
    }
    // A document of another kind sharing the tables: its lines without its
    // header, editable as a new one (its number is refused at the save).
    if (!kind_->lineType.isEmpty() && header.field(QStringLiteral("type1")).asString() != kind_->lineType) {
        setState(State::New);
        DBGrid1->setReadOnly(false);
        headerShown(nullptr);
        return;
    }
    loaded_ = number;
    lastShown_ = number;
    for (const HeaderColumn& h : kind_->header) {
        const db::FieldValue v = header.field(h.column);
        switch (h.source) {
        case Source::Number:
            CodeEdit->setText(v.asString());
            break;
        case Source::Date:
            DateTimePicker1->setDate(v.asDate());
            break;
        case Source::InputDate:
            inputDateTimePicker->setDate(v.asDate());
            break;
        case Source::Partner:
            try {
                partnerEdit->setText(conn()
                                         .scalar(QStringLiteral("select unitname from %1 where code=? order by %2")
                                                     .arg(kind_->partnerTable, db::kRowId),
                                                 {v.asString()})
                                         .toString());
            } catch (const db::Error&) {
            }
            break;
        case Source::Control:
            // A kept order box holds the order last chosen in the window.
            if (h.column != kind_->orderColumn || !kind_->headerReset->keeps.contains(h.column))
                setControlText(h.column, v.asString());
            break;
        case Source::Operator:
        case Source::Total:
        case Source::Constant:
            break;
        }
    }
    setState(State::Saved);
    headerShown(&header);
}

// ---- navigation ----

void DocumentForm::goToList(int row)
{
    seekADOQuery->moveTo(row);
    const QString number = seekADOQuery->field(0).asString();
    CodeEdit->setText(number);
    load(number);
}

void DocumentForm::firstBitBtnClick()
{
    daytoalldbfirst(DateTimePicker1->date());
    All_money11();
}

void DocumentForm::priorSpeedButtonClick()
{
    if (!seekADOQuery->active() || seekADOQuery->isEmpty())
        return firstBitBtnClick();
    if (seekADOQuery->currentIndex() <= 0) {
        ui::inform(QStringLiteral("这是第一张单"));
        goToList(0);
    } else {
        goToList(seekADOQuery->currentIndex() - 1);
    }
    All_money11();
}

void DocumentForm::nextBitBtnClick()
{
    if (!seekADOQuery->active() || seekADOQuery->isEmpty())
        ui::inform(kind_->noDocuments);
    else if (seekADOQuery->currentIndex() >= seekADOQuery->recordCount() - 1)
        ui::inform(QStringLiteral("这是最后一张单"));
    else
        goToList(seekADOQuery->currentIndex() + 1);
    All_money11();
}

void DocumentForm::lastBitBtnClick()
{
    if (!seekADOQuery->active() || seekADOQuery->isEmpty())
        ui::inform(kind_->noDocuments);
    else
        goToList(seekADOQuery->recordCount() - 1);
    All_money11();
}

void DocumentForm::findBitBtnClick()
{
    const QString number = CodeEdit->text();
    int found = 0;
    try {
        found = conn().scalar(QStringLiteral("select count(*) from %1 where code=?").arg(kind_->headerTable), {number}).toInt();
    } catch (const db::Error&) {
    }
    if (found > 0) {
        load(number);
        All_money11();
        return;
    }
    setState(State::NotFound);
    editfirst();
    clearWork();
    ui::inform(kind_->notFound);
}

void DocumentForm::refreshBitBtnClick()
{
    editfirst();
    find_date(DateTimePicker1->date());
    if (!seekADOQuery->active() || seekADOQuery->isEmpty()) {
        firstBitBtnClick();
        return;
    }
    seekADOQuery->first();
    CodeEdit->setText(seekADOQuery->field(0).asString());
    findBitBtnClick();
    All_money11();
}

void DocumentForm::DateTimePicker1Change() { refreshBitBtnClick(); }

void DocumentForm::appendBitBtnClick()
{
    loaded_.clear();
    setState(State::New);
    if (kind_->newDocument->totals == NewDocument::Totals::Zero)
        editfirst1();
    else
        All_MoneyEdit->setReadOnly(true);  // the figure stays until the lines change
    DBGrid1->setReadOnly(false);
    clearWork();
    if (!departmentBox->text().isEmpty()) {
        QString next;
        if (grobalsForm->codenext_table(kind_->headerTable, departmentBox->text(), DateTimePicker1->date(), next))
            CodeEdit->setText(next);
        else if (kind_->newDocument->noNext == NewDocument::NoNext::Emptied)
            CodeEdit->clear();
    }
}

// ---- header ----

void DocumentForm::departmentBoxEnter() { grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), departmentBox); }

void DocumentForm::departmentBoxChange()
{
    if (departmentBox->text().isEmpty() && !kind_->emptyDepartment.isEmpty()) {
        ui::inform(kind_->emptyDepartment);
        CodeEdit->clear();
        return;
    }
    switch (*kind_->departmentChoice) {
    case DepartmentChoice::NoNumber:
        return;
    case DepartmentChoice::FirstNumberWhenEmpty:
        if (!CodeEdit->text().isEmpty())
            return;
        break;
    case DepartmentChoice::FirstNumber:
        break;
    }
    QString number;
    if (grobalsForm->cac_codefirst(departmentBox, number, DateTimePicker1->date()))
        CodeEdit->setText(kind_->numberPrefix + number);
}

void DocumentForm::name1BoxEnter() { listEmployees(name1Box); }

void DocumentForm::listEmployees(ui::ComboBox* box) { documents::listEmployees(*kind_->personList, departmentBox, box); }

void DocumentForm::storeBoxEnter() { grobalsForm->select11(dm1->ckADOTable, QStringLiteral("storename"), storeBox); }

void DocumentForm::storeBoxChange() { os::writeLines(os::workFile(QStringLiteral("ck.txt")), {storeBox->text()}); }

void DocumentForm::selectPartner()
{
    const QString code = kind_->partnerTable == QLatin1String("xfdm") ? pickCustomer() : pickSupplier();
    if (code.isEmpty())
        return;
    try {
        const QString name = partnerNameFor(conn(), kind_->partnerTable, code);
        if (!name.isNull())
            partnerEdit->setText(name);
    } catch (const db::Error&) {
    }
}

// ---- save, delete, print ----

bool DocumentForm::saveDocument(std::optional<StockTest> printStock, SaveResult* result)
{
    const bool printing = printStock.has_value();
    DBGrid1->setReadOnly(false);
    try {
        // A new row nothing was typed into is dropped, never stored as a line.
        lines->settle();
    } catch (const db::Error&) {
    }
    Document doc = document();
    doc.printing = printing;
    doc.printStock = printStock;
    if (!printing && !kind_->confirmSave.isEmpty()) {
        // The question comes once the checks passed.
        QStringList failed;
        try {
            failed = hasData(conn(), doc.workTable) ? check(conn(), *kind_, doc) : QStringList{kind_->noData};
        } catch (const db::Error&) {
            failed = {kDatabaseError};
        }
        for (const QString& m : failed)
            if (!m.isEmpty())
                ui::inform(m);
        if (!failed.isEmpty() || !ui::confirm(kind_->confirmSave))
            return false;
    }
    const SaveResult r = save(conn(), *kind_, doc);
    if (result)
        *result = r;
    refreshLines();
    for (const QString& m : r.messages)
        if (!m.isEmpty())
            ui::inform(m);
    if (r.saved) {
        All_MoneyEdit->setText(db::floatText(r.total));
        storedAs(CodeEdit->text(), r.mark);
    }
    return r.saved;
}

void DocumentForm::okBitBtnClick()
{
    if (!saveDocument())
        return;
    if (CodeEdit->text().isEmpty())
        return;
    // Whatever follows shows another document or a new one.
    loaded_.clear();
    afterSave();
}

void DocumentForm::afterSave()
{
    if (kind_->afterSave == AfterSave::NextNumberSameHeader) {
        QString next;
        grobalsForm->codenext(CodeEdit->text(), next);
        clearWork();
        CodeEdit->setText(next);
        All_MoneyEdit->clear();
        return;
    }
    const QDate date = DateTimePicker1->date();
    clearWork();
    daytoalldbfirst(date);
    lastBitBtnClick();
    if (!departmentBox->text().isEmpty()) {
        QString next;
        grobalsForm->codenext_table(kind_->headerTable, departmentBox->text(), DateTimePicker1->date(), next);
        CodeEdit->setText(next);
    }
    switch (*kind_->afterSave) {
    case AfterSave::TotalEmpty:
        All_MoneyEdit->clear();
        break;
    case AfterSave::TotalZero:
        All_MoneyEdit->setText(QStringLiteral("0"));
        break;
    case AfterSave::TotalsOfShown:
    case AfterSave::NextNumberSameHeader:
        break;
    }
}

void DocumentForm::deleteBitBtn1Click()
{
    if (!ui::confirm(QStringLiteral("确定要删除吗?")))
        return;
    if (*kind_->deletion != Deletion::GivesStockBack) {
        discard();
        return;
    }
    const QString number = CodeEdit->text();
    const QString table = kind_->headerTable;
    const QString order(db::kRowId);
    qint64 place = 0;
    try {
        place = conn().scalar(QStringLiteral("select count(*) from %1 where %2<(select min(%2) from %1 where code=?)")
                                  .arg(table, order),
                              {number})
                    .toLongLong();
    } catch (const db::Error&) {
    }
    // The stored document on screen only as it was shown; a document of
    // another kind sharing the tables is never removed here (its stock
    // moved with its own kind's sign).
    const bool shown = !loaded_.isEmpty() && loaded_.compare(number, Qt::CaseInsensitive) == 0;
    switch (removeShown(conn(), *kind_, number, shown ? &loadedMark_ : nullptr)) {
    case Removal::Removed:
        break;
    case Removal::OtherKind:
        ui::inform(kOtherKindNumber);
        return;
    case Removal::Gone:
        ui::inform(db::kRowGone);
        return;
    case Removal::Changed:
        ui::inform(kDocumentChanged);
        return;
    case Removal::Failed:
        ui::inform(conn().lostRace() ? db::kBusy : kDatabaseError);
        return;
    }
    refreshLines();
    if (kind_->afterDeletion == AfterDeletion::TheRowInPlace) {
        QString standing;
        try {
            // Past the end (the last row went): the new last row.
            const qint64 rows = conn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
            if (rows > 0)
                standing = conn()
                               .scalar(QStringLiteral("select code from %1 order by %2 limit 1 offset ?").arg(table, order),
                                       {std::min(place, rows - 1)})
                               .toString();
        } catch (const db::Error&) {
            grobalsForm->error_db(table);
        }
        if (!standing.isEmpty()) {
            load(standing);
            All_money11();
            return;
        }
    }
    daytoalldbfirst(DateTimePicker1->date());
}

void DocumentForm::printBitBtnClick()
{
    choosePrint(printBitBtn, kind_->prints, [this](const PrintLayout& l) { print(l); });
}

bool DocumentForm::saveBeforePrint(const PrintSave& route)
{
    SaveResult r;
    if (saveDocument(route.stock, &r))
        setState(State::Saved);
    return printsAfter(r, route);
}

void DocumentForm::updateStoredAllMoney()
{
    if (!mayEdit())
        return;
    try {
        conn().exec(QStringLiteral("update %1 set all_money=wz_num*wz_price*(1+coalesce(tax_rate,0)/100)")
                        .arg(kind_->lineTable));
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_->lineTable);
    }
}

bool DocumentForm::emptyRefused(const PrintLayout& layout)
{
    const EmptyPrint& rule = *layout.empty;
    QString refusal;
    try {
        if (!rule.noneStored.isEmpty() &&
            !conn().scalar(QStringLiteral("select 1 from %1 limit 1").arg(kind_->lineTable)).isValid())
            refusal = rule.noneStored;
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_->lineTable);
        return true;
    }
    if (refusal.isEmpty() && !rule.noLines.isEmpty() && lines->isEmpty())
        refusal = rule.noLines;
    if (!refusal.isEmpty())
        ui::inform(refusal);
    return !refusal.isEmpty();
}

void DocumentForm::print(const PrintLayout& layout)
{
    try {
        lines->settle();
    } catch (const db::Error&) {
    }
    if (emptyRefused(layout))
        return;
    const PrintSave& route = layout.save.value();
    const bool stores = route.stores == PrintSave::Stores::TheDocument ||
                        (route.stores == PrintSave::Stores::TheDocumentWithLines && !lines->isEmpty());
    if (stores && okBitBtn->isEnabled() && !saveBeforePrint(route))
        return;
    // A total box emptied by the last save is computed again.
    bool ok = false;
    All_MoneyEdit->text().toDouble(&ok);
    if (!ok)
        All_money11();
    const QString total = All_MoneyEdit->text();

    QHash<QString, QString> values;
    auto readRow = [&values](const QString& prefix, const QString& sql, const QVariantList& args) {
        try {
            db::Query q(sql, args, &conn());
            q.open();
            if (q.isEmpty())
                return;
            for (const QString& f : q.fieldNames())
                values.insert(prefix + f.toLower(), q.field(f).asString());
        } catch (const db::Error&) {
        }
    };
    readRow(QStringLiteral("header."), QStringLiteral("select * from %1 where code=? order by %2").arg(kind_->headerTable, db::kRowId),
            {CodeEdit->text()});
    readRow(QStringLiteral("mycompany."), QStringLiteral("select * from mycompany order by %1").arg(db::kRowId), {});
    readRow(QStringLiteral("userunit."), QStringLiteral("select * from userunit order by %1").arg(db::kRowId), {});
    if (!kind_->partnerTable.isEmpty())
        readRow(QStringLiteral("partner."),
                QStringLiteral("select * from %1 where unitname=? order by %2").arg(kind_->partnerTable, db::kRowId),
                {partnerEdit->text()});
    values.insert(QStringLiteral("partner"), partnerEdit->text());
    values.insert(QStringLiteral("department"), departmentBox->text());
    values.insert(QStringLiteral("date"), DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")));
    values.insert(QStringLiteral("total"), total);
    values.insert(QStringLiteral("today"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    values.insert(QStringLiteral("number"), CodeEdit->text());
    values.insert(QStringLiteral("store"), storeBox->text());
    values.insert(QStringLiteral("name1"), name1Box->text());
    values.insert(QStringLiteral("explain"), ExplainEdit->text());
    values.insert(QStringLiteral("words"), helpers::SmallTOBig(total.toDouble()));
    values.insert(QStringLiteral("soft_label"), grobalsForm->get_print_label());
    if (layout.padTo > 0 && grobalsForm->get_n_code(lines, layout.padTo))
        values.insert(QStringLiteral("pages"), QString::number(lines->recordCount() / layout.padTo));
    printValues(values);

    std::unique_ptr<report::Report> form = buildReport(layout, values, lines);
    if (layout.shortPaper) {
        grobalsForm->SetPaperHeight(layout.paperHeight);
        grobalsForm->usePaper(*form);
    }
    printing_ = form.get();
    try {
        form->preview(this);
    } catch (const db::Error&) {
    }
    printing_ = nullptr;
}

}  // namespace documents
