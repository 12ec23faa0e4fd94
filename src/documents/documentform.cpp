/*
 * Builds the document window and carries values between its boxes and the rest of the class. The
 * constructor checks the kind, creates and lays out the controls, binds header boxes to column
 * names, describes the grid's fields and connects the signals. The bindings in controls_ are the
 * shared link: document() reads the bound boxes through controlText() into the structure that the
 * save takes, and setControlText() puts a column's text back into its box. setKind() later changes
 * the kind without building the window again.
 */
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

// The choices only a document window reads (the retail counter saves its
// kind through the pipeline with a window of its own).
void requireWindowStated(const Kind& kind)
{
    // The chain stops at the first choice not stated, so the message names one field even when
    // several are missing. For an optional such as partnerEnter, "!" asks whether a value was
    // given, not which one. otherKindNumber is demanded only of kinds with a lineType, which share
    // their tables with another kind.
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
                          : !kind.partnerEnter    ? "partnerEnter"
                          : !kind.lineType.isEmpty() && !kind.otherKindNumber ? "otherKindNumber"
                                                                                : nullptr;
    // qFatal() ends the program, so an incomplete kind shows up when its window is built and not
    // later, when an empty choice is first read.
    if (missing)
        qFatal("document kind %s states no %s", qPrintable(kind.key), missing);
}

// Calls back whenever the watched widget takes the focus.
class OnFocusIn : public QObject {
public:
    // The watched widget becomes the parent and deletes this filter together with itself, so
    // whoever creates one need not keep the pointer.
    OnFocusIn(QWidget* watched, std::function<void()> call) : QObject(watched), call_(std::move(call))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            call_();
        // False passes the event on. With true the widget would not get its own focus event.
        return false;
    }

private:
    std::function<void()> call_;
};

}  // namespace

// kind_ keeps the address and no copy, so the Kind must outlive the window; a temporary must not
// be passed.
DocumentForm::DocumentForm(const Kind& kind, QWidget* parent) : ui::Window(parent), kind_(&kind)
{
    // Both checks come before the controls are made, because the code further down dereferences
    // choices such as partnerEnter without testing them again.
    requireStated(kind);
    requireWindowStated(kind);
    setCaption(kind.caption);
    setReactivateAfterPreview(kind.afterPreview == AfterPreview::OpensAgain);
    DateTimePicker1 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker1"));
    inputDateTimePicker = named(new ui::DateEdit(this), QStringLiteral("inputDateTimePicker"));
    CodeEdit = named(new QLineEdit(this), QStringLiteral("CodeEdit"));
    departmentBox = named(new ui::ComboBox(this), QStringLiteral("departmentBox"));
    name1Box = named(new ui::ComboBox(this), QStringLiteral("name1Box"));
    // Created for every kind, so the pointer is valid even where the kind has no store label. In
    // that case the box is hidden and not bound to a column.
    storeBox = named(new ui::ComboBox(this), QStringLiteral("storeBox"));
    partnerEdit = new QLineEdit(this);
    partnerEdit->setReadOnly(true);
    partnerButton = button(this, QStringLiteral("选择"), QString());
    // Null for a kind without an order table, so the later steps that lay out, bind and connect
    // this box test it first. Code added here must do the same.
    orderBox = kind.orderHeaderTable.isEmpty() ? nullptr : new ui::ComboBox(this);
    ExplainEdit = named(new QLineEdit(this), QStringLiteral("ExplainEdit"));
    All_MoneyEdit = named(new QLineEdit(this), QStringLiteral("All_MoneyEdit"));
    txm_codeEdit = named(new QLineEdit(this), QStringLiteral("txm_codeEdit"));
    soft_label = named(new QLabel(this), QStringLiteral("soft_label"));
    operatorLabel = named(new QLabel(this), QStringLiteral("operator"));
    now_date = named(new QLabel(this), QStringLiteral("now_date"));
    DBGrid1 = named(new ui::DataGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("双击鼠标左键选择物资名称"));
    // Sends the grid's events through this window's eventFilter() before the grid handles them.
    DBGrid1->installEventFilter(this);
    // Made without a table name. The constructor does not set workTable_ either, so there are no
    // lines to show until the work table has been set up.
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
    // Each place takes two grid columns, the caption in col * 2 and the box in col * 2 + 1, so
    // place 2 fills columns 4 and 5. hideBox() and setKind() find captions by this rule and must
    // change with it.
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
    // The edit and its button share one grid cell through this wrapper, so hiding the wrapper
    // hides both.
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
    // The factor 1 gives the grid the spare width, and the same factor on the middle row gives it
    // the spare height; the boxes and buttons keep their size.
    middle->addWidget(DBGrid1, 1);
    side_ = new QVBoxLayout;
    for (QPushButton* b : {firstBitBtn, priorSpeedButton, nextBitBtn, lastBitBtn, appendBitBtn, deleteBitBtn1,
                           seek_cxBitBtn})
        side_->addWidget(b);
    // The stretch has to stay the last item of this column, because sideButton() inserts just
    // before it.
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
    // Both labels start without text; the minimum width keeps their places in the footer until
    // they are filled.
    operatorLabel->setMinimumWidth(100);
    now_date->setMinimumWidth(100);
    footer->addWidget(operatorLabel);
    footer->addSpacing(20);
    footer->addWidget(new QLabel(QStringLiteral("日期："), this));
    footer->addWidget(now_date);
    footer->addStretch();
    top->addWidget(statusPanel);
    resize(980, 620);

    // The keys are column names of the header. document() hands over just the boxes bound here or
    // by a derived window, so a box without a binding, such as the store box of a kind without a
    // warehouse, adds no entry.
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
    // An edited article code goes to codeTyped(). The four number fields share lineEdited(), which
    // tells them apart by the name it is given.
    lines->onFieldChange(QStringLiteral("wz_code"), [this](db::Table&) { codeTyped(); });
    // Each handler keeps its own copy of the pointer f. It points to a string literal, which lasts
    // as long as the program, so it is still valid when a field changes much later.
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
    // Only kinds that state Picks connect Enter in the partner box to the picker; for the others
    // the button is the way this constructor provides.
    if (*kind.partnerEnter == PartnerEnter::Picks) {
        ui::Window::keepEnter(partnerEdit);
        connect(partnerEdit, &QLineEdit::returnPressed, this, &DocumentForm::selectPartner);
    }
    // kind_ is read at the click and not now, so after setKind() the button opens the search of
    // the new kind. A kind with the key "order" would open "order_cx".
    connect(seek_cxBitBtn, &QPushButton::clicked, this, [this] { openers::show(kind_->key + QStringLiteral("_cx")); });
    connect(helpBitBtn, &QPushButton::clicked, this, [] { openers::show(QStringLiteral("remarks")); });
    connect(DBGrid1, &ui::DataGrid::gridDoubleClicked, this, &DocumentForm::DBGrid1DblClick);
    // textEdited is sent for the user's typing but not for setText(), so code that empties or
    // fills the box does not start another scan.
    connect(txm_codeEdit, &QLineEdit::textEdited, this, &DocumentForm::txm_codeEditChange);
    // Entering the box scans what it holds as well.
    new OnFocusIn(txm_codeEdit, [this] { txm_codeEditChange(); });
    connect(departmentBox, &ui::ComboBox::entered, this, &DocumentForm::departmentBoxEnter);
    connect(departmentBox, &ui::ComboBox::changed, this, &DocumentForm::departmentBoxChange);
    connect(name1Box, &ui::ComboBox::entered, this, &DocumentForm::name1BoxEnter);
    connect(storeBox, &ui::ComboBox::entered, this, &DocumentForm::storeBoxEnter);
    connect(storeBox, &ui::ComboBox::changed, this, &DocumentForm::storeBoxChange);
    // Both date boxes call the same handler, which gets no argument telling it which of them
    // changed.
    connect(DateTimePicker1, &ui::DateEdit::changed, this, &DocumentForm::DateTimePicker1Change);
    connect(inputDateTimePicker, &ui::DateEdit::changed, this, &DocumentForm::DateTimePicker1Change);
    if (orderBox) {
        connect(orderBox, &ui::ComboBox::entered, this, &DocumentForm::orderBoxEnter);
        connect(orderBox, &ui::ComboBox::changed, this, &DocumentForm::orderBoxChange);
    }
}

// Nothing is deleted by hand. The controls, the lines table and the query have this window as
// parent, or a widget inside it, and Qt deletes them with it.
DocumentForm::~DocumentForm() = default;

// Binding a column a second time replaces its earlier box, so a derived window can put its own
// control in place of one bound by the constructor. The map does not own the widgets.
void DocumentForm::bindControl(const QString& column, QWidget* control) { controls_.insert(column, control); }

// Changes the captions of the date and the number and the behaviour read through kind_. The other
// boxes, the bindings, the grid's columns and the signal connections stay as the first kind made
// them, so kinds sharing a window must agree on these.
void DocumentForm::setKind(const Kind& kind)
{
    // Checked before anything changes, as in the constructor; kind_ never points to a kind that
    // lacks a required choice.
    requireStated(kind);
    requireWindowStated(kind);
    kind_ = &kind;
    loaded_.clear();  // a document of the other kind is no longer the window's
    setReactivateAfterPreview(kind.afterPreview == AfterPreview::OpensAgain);
    // Row 0 has the date caption in column 0 and the number caption in column 4, which is place 2
    // times two. A cell that is empty or holds something other than a label is passed over.
    for (const auto& [column, text] : {std::pair{0, kind.dateLabel}, std::pair{4, kind.numberLabel}})
        if (QLayoutItem* item = headerGrid_->itemAtPosition(0, column); item && item->widget())
            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                label->setText(text);
}

void DocumentForm::hideBox(QWidget* box)
{
    box->hide();
    const int at = headerGrid_->indexOf(box);
    // The index is negative for a widget that is not itself an item of the grid. partnerEdit is
    // such a case, as it sits in a wrapper: it would be hidden, but its caption would stay.
    if (at < 0)
        return;
    int row, column, rows, columns;
    headerGrid_->getItemPosition(at, &row, &column, &rows, &columns);
    // The caption stands one column to the left of its box: for storeBox in column 5 it is column
    // 4.
    if (QLayoutItem* caption = headerGrid_->itemAtPosition(row, column - 1); caption && caption->widget())
        caption->widget()->hide();
}

QPushButton* DocumentForm::sideButton(const QString& caption, const QString& name)
{
    QPushButton* b = button(this, caption, name);
    // The last item is the stretch, so the new button goes above it and below the earlier ones.
    // With the constructor's seven buttons and the stretch, count() is 8 and the first added
    // button gets index 7.
    side_->insertWidget(side_->count() - 1, b);
    return b;
}

QString DocumentForm::controlText(const QString& column) const
{
    // A column without a binding gives a null pointer. The casts then all fail and the result is
    // an empty string, so callers need not ask first whether a box is bound.
    QWidget* w = controls_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QComboBox*>(w))
        return b->currentText();
    // Dates leave as year, month and day with dashes whatever the display format, which is the
    // form setControlText() reads.
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    return QString();
}

void DocumentForm::setControlText(const QString& column, const QString& text)
{
    // A column without a binding matches none of the branches and is ignored. For a date box only
    // the first ten characters are parsed, so a time following the day in a stored value does no
    // harm.
    QWidget* w = controls_.value(column);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* b = qobject_cast<ui::ComboBox*>(w))
        b->setText(text);
    else if (auto* d = qobject_cast<ui::DateEdit*>(w))
        d->setDate(QDate::fromString(text.left(10), Qt::ISODate));
}

// Collects a copy of what is on screen, so typing after the call does not alter the result. Call
// it again after changing a box.
Document DocumentForm::document() const
{
    Document d;
    d.number = CodeEdit->text();
    d.date = DateTimePicker1->date();
    d.inputDate = inputDateTimePicker->date();
    // Taken from the session at the moment of the call, not from the label in the footer.
    d.operatorName = session::operatorName();
    d.partnerName = partnerEdit->text();
    // Going through the bindings includes the boxes that a derived window has bound, without a
    // change here.
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        d.controls.insert(it.key(), controlText(it.key()));
    d.workTable = workTable_;
    // The number and the mark belong together. The mark has a meaning only while the number is not
    // empty: setKind() and discard() clear the number and leave the mark as it was.
    d.loaded = loaded_;
    d.loadedMark = loadedMark_;
    return d;
}

}  // namespace documents
