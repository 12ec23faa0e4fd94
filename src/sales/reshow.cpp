/*
 * Runs the sales order window on top of sales::SalesForm: it adds customer code, status and
 * delivery date, and keeps completed orders from being edited. locked_ carries that rule between
 * calls. headerShown sets it on a completed order, and headerShown and stateApplied act on it.
 * Activation, a new order, a number without an order, or the save of an order not marked delivered
 * clears it, before the base is called or a state is set.
 */
#include "reshow.h"

#include "reshow_in.h"
#include "saleskinds.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"

#include <QLineEdit>
#include <QPushButton>

TreshowForm* reshowForm = nullptr;

namespace {
db::Connection& conn() { return *db::Connection::main(); }
// Both words are compared as exact text, this one with the stored status and the next with the
// status box, so other wording in the data would not match.
const QString kDone = QStringLiteral("已完成");
const QString kDelivered = QStringLiteral("已交货");
}  // namespace

TreshowForm::TreshowForm(QWidget* parent) : sales::SalesForm(sales::reshowKind(), true, parent)
{
    storeBox->hide();
    xfdmEdit = addEdit(QStringLiteral("客户代码"), QStringLiteral("xfdmEdit"), QString());
    statusBox = addCombo(QStringLiteral("订单状况"), QStringLiteral("statusBox"), QStringLiteral("status"));
    jhDateTimePicker = new ui::DateEdit(this);
    jhDateTimePicker->setObjectName(QStringLiteral("jhDateTimePicker"));
    addWidget(QStringLiteral("交货日期"), jhDateTimePicker);
    bindControl(QStringLiteral("jh_date"), jhDateTimePicker);
    // textEdited fires on typing only, not on setText, so a code put in by the program starts no
    // lookup.
    connect(xfdmEdit, &QLineEdit::textEdited, this, &TreshowForm::xfdmEditChange);
    connect(statusBox, &ui::ComboBox::entered, this, &TreshowForm::statusBoxEnter);

    gfdm_priceBitBtn = sideButton(QStringLiteral("进货单价查询"), QStringLiteral("gfdm_priceBitBtn"));
    xfdm_priceBitBtn = sideButton(QStringLiteral("销售单价查询"), QStringLiteral("xfdm_priceBitBtn"));
    kc_numBitBtn = sideButton(QStringLiteral("库存数量"), QStringLiteral("kc_numBitBtn"));
    connect(gfdm_priceBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("gfdm_price")); });
    connect(xfdm_priceBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("xfdm_price")); });
    connect(kc_numBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("kc_name")); });
    // One print, without a menu.
    printBitBtn->disconnect(this);
    // The disconnect above drops the button's earlier connections to this window, so it has to
    // come before this connect. The kind must list at least one print.
    connect(printBitBtn, &QPushButton::clicked, this, [this] { print(kind().prints.first()); });
}

std::unique_ptr<QDialog> TreshowForm::createLineDialog() { return std::make_unique<Treshow_inForm>(*this); }

void TreshowForm::Forminit()
{
    sales::SalesForm::Forminit();
    jhDateTimePicker->setDate(QDate::currentDate());
}

void TreshowForm::xfdmEditChange()
{
    try {
        // Ordering by row identity keeps the pick the same if a code is stored twice. An unknown
        // code gives an empty name and leaves the customer box as it stands, as does a database
        // error.
        const QString name =
            conn().scalar(QStringLiteral("select unitname from xfdm where code=? order by %1").arg(db::kRowId), {xfdmEdit->text()})
                .toString();
        if (!name.isEmpty())
            xfmcEdit->setText(name);
    } catch (const db::Error&) {
    }
}

void TreshowForm::statusBoxEnter() { grobalsForm->select11(dm1->baseADOTable, QStringLiteral("jh_status"), statusBox); }

void TreshowForm::activate()
{
    locked_ = false;
    sales::SalesForm::activate();
}

void TreshowForm::appendBitBtnClick()
{
    locked_ = false;
    sales::SalesForm::appendBitBtnClick();
    if (seekADOQuery->active() && !seekADOQuery->isEmpty())
        seekADOQuery->last();
}

void TreshowForm::stateApplied(State s)
{
    // Set in every state, locked or not: the branch below leaves these two buttons alone.
    addBitBtn->setEnabled(true);
    writeBitBtn->setEnabled(true);
    if (s == State::NotFound)
        deleteBitBtn1->setEnabled(false);
    // After a completed order even a new one (a day without orders) stays
    // read-only, until 增加一张单.
    if (locked_ && s == State::New) {
        for (QPushButton* b : {okBitBtn, deleteBitBtn, deleteBitBtn1})
            b->setEnabled(false);
        DBGrid1->setReadOnly(true);
    }
}

void TreshowForm::headerShown(const db::Query* header)
{
    if (!header) {
        // No such order: editable as the entry right says.
        if (locked_) {
            // Cleared before the state is set, since stateApplied would otherwise treat New as
            // read-only.
            locked_ = false;
            setState(State::New);
        }
        return;
    }
    // A completed order is read-only, and so is any order shown after it
    // until 增加一张单; any other stored order may be changed and saved
    // again under its number.
    if (header->field(QStringLiteral("status")).asString() == kDone)
        locked_ = true;
    // Example: open order A is editable, completed order B sets the flag, and open order C shown
    // next stays read-only, because a stored order never clears it here.
    if (locked_)
        DBGrid1->setReadOnly(true);
    else
        setState(State::New);
}

void TreshowForm::afterSave()
{
    // Judged by the text in the box: only a delivered order takes the base's own steps after a
    // save.
    if (statusBox->text() == kDelivered) {
        sales::SalesForm::afterSave();
        return;
    }
    // An empty order under the next number, the dates and customer code kept.
    // The day's list stays where it stood.
    QString next;
    // The next number is worked out from the box before the reset can change it, and put in last.
    grobalsForm->codenext(CodeEdit->text(), next);
    locked_ = false;
    // The base version is named because this class's override would move the day's list to its
    // last order.
    sales::SalesForm::appendBitBtnClick();
    editfirst();
    CodeEdit->setText(next);
}
