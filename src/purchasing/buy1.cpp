/*
 * Extends the shared document window with a delivery date, an order status and a supplier code,
 * and decides which editing buttons stay usable. stateApplied() makes that decision after a step
 * of the base class, from two memories: held_, the button states recorded at its last run, and
 * finding_, raised by findBitBtnClick() around the base search. Printing passes through
 * saveBeforePrint(), which stores the order on screen and answers whether the print goes on.
 * Closing the window refreshes the stored total while the work table has lines.
 */
#include "buy1.h"

#include "buy1_in.h"
#include "buy1kind.h"

#include "documents/save.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "shell/openers.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tbuy1Form* buy1Form = nullptr;

namespace {
// Fetched at each use, not kept; the main connection must exist before a method here queries.
db::Connection& conn() { return *db::Connection::main(); }
}  // namespace

Tbuy1Form::Tbuy1Form(QWidget* parent) : documents::DocumentForm(purchasing::buy1Kind(), parent)
{
    // gfmcEdit and selegfdmBitBtn are references to the base's partner controls, so these calls
    // name existing widgets and create none.
    gfmcEdit->setObjectName(QStringLiteral("gfmcEdit"));
    selegfdmBitBtn->setObjectName(QStringLiteral("selegfdmBitBtn"));
    jhDateTimePicker = new ui::DateEdit(this);
    jhDateTimePicker->setObjectName(QStringLiteral("jhDateTimePicker"));
    jhDateTimePicker->setDate(QDate::currentDate());
    statusBox = new ui::ComboBox(this);
    statusBox->setObjectName(QStringLiteral("statusBox"));
    gfdmEdit = new QLineEdit(this);
    gfdmEdit->setObjectName(QStringLiteral("gfdmEdit"));
    QGridLayout* grid = headerLayout();
    // Read once, before the first addWidget(): adding to that row raises rowCount(), and a second
    // call would put the next widget a row lower.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("交货日期"), this), row, 0);
    grid->addWidget(jhDateTimePicker, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("采购状况"), this), row, 2);
    grid->addWidget(statusBox, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("供货商代码"), this), row, 4);
    grid->addWidget(gfdmEdit, row, 5);
    // The names match header columns in buy1Kind(). gfdmEdit is not bound, as the gfdm column
    // there is filled from Source::Partner; editfirst() therefore clears that box itself.
    bindControl(QStringLiteral("jh_date"), jhDateTimePicker);
    bindControl(QStringLiteral("status"), statusBox);
    connect(statusBox, &ui::ComboBox::entered, this, &Tbuy1Form::statusBoxEnter);

    gfdm_priceBitBtn = sideButton(QStringLiteral("进货单价查询"), QStringLiteral("gfdm_priceBitBtn"));
    connect(gfdm_priceBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("gfdm_price")); });
}

// The window passes itself as the LineHost; the caller owns the dialog.
std::unique_ptr<QDialog> Tbuy1Form::createLineDialog() { return std::make_unique<Tbuy1_inForm>(*this); }

// Rebuilds the choices at each entry, in row order. Typed text filters them: with 完 in the box 已完成
// is offered, with an empty box every non-empty status is.
void Tbuy1Form::statusBoxEnter()
{
    QStringList items;
    try {
        db::Query q(QStringLiteral("select jh_status from base order by %1").arg(db::kRowId), {}, &conn());
        q.open();
        const QString typed = statusBox->text();
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString s = q.valueAt(r, 0).asString();
            if (!s.isEmpty() && (typed.isEmpty() || s.contains(typed)))
                items << s;
        }
    } catch (const db::Error&) {
        // The list from the previous entry stays.
        return;
    }
    statusBox->setItems(items);
}

void Tbuy1Form::editfirst()
{
    DocumentForm::editfirst();
    gfdmEdit->clear();
}

void Tbuy1Form::Forminit()
{
    DocumentForm::Forminit();
    jhDateTimePicker->setDate(QDate::currentDate());
}

void Tbuy1Form::findBitBtnClick()
{
    // Only a state applied before the base call returns sees the flag.
    finding_ = true;
    DocumentForm::findBitBtnClick();
    finding_ = false;
}

void Tbuy1Form::stateApplied(State s)
{
    switch (s) {
    case State::Saved:
        if (finding_) {
            // A stored order stays editable; 存盘 refuses its number, a print
            // stores its changes.
            for (QPushButton* b : {okBitBtn, addBitBtn, writeBitBtn, deleteBitBtn})
                b->setEnabled(true);
            deleteBitBtn1->setEnabled(false);
            DBGrid1->setReadOnly(false);
        } else {
            // A save or another load leaves the buttons as recorded, undoing what the base step
            // set.
            okBitBtn->setEnabled(held_.save);
            addBitBtn->setEnabled(held_.addLine);
            writeBitBtn->setEnabled(held_.editLine);
            deleteBitBtn->setEnabled(held_.deleteLine);
            deleteBitBtn1->setEnabled(held_.deleteDocument);
            DBGrid1->setReadOnly(held_.readOnly);
        }
        // Tested after both branches, so a completed order is locked even when just found. The
        // lock is then recorded in held_: an open order loaded next without a search stays locked
        // too.
        if (statusBox->text() == purchasing::kOrderCompleted) {
            for (QPushButton* b : {okBitBtn, deleteBitBtn, deleteBitBtn1, addBitBtn, writeBitBtn})
                b->setEnabled(false);
            DBGrid1->setReadOnly(true);
        }
        break;
    case State::NotFound:
        // 存盘 and 删除商品 off, 删除本单 on; the line buttons and the grid
        // change only the work table and stay as they were.
        addBitBtn->setEnabled(held_.addLine);
        writeBitBtn->setEnabled(held_.editLine);
        DBGrid1->setReadOnly(held_.readOnly);
        break;
    case State::New:
        DBGrid1->setReadOnly(false);
        break;
    }
    // Values are positional and must follow the member order of Held.
    held_ = {okBitBtn->isEnabled(),     addBitBtn->isEnabled(),     writeBitBtn->isEnabled(),
             deleteBitBtn->isEnabled(), deleteBitBtn1->isEnabled(), DBGrid1->isReadOnly()};
}

bool Tbuy1Form::saveBeforePrint(const documents::PrintSave& route)
{
    // The order is stored again under its own number only: a typed number
    // of another stored order is refused.
    const QString number = CodeEdit->text();
    try {
        const bool stored =
            conn().scalar(QStringLiteral("select count(*) from buy1_name where code=?"), {number}).toInt() > 0;
        // With A0001 loaded, typing a stored A0002 is refused, an unused A0003 is stored as a
        // further order, and a0001 counts as the loaded one.
        if (stored && number.compare(loadedNumber(), Qt::CaseInsensitive) != 0) {
            ui::inform(documents::existsMessage(kind()));
            // Nothing is stored here, yet the order print, built with Prints, still goes ahead.
            return route.afterRefusal == documents::PrintSave::AfterRefusal::Prints;
        }
    } catch (const db::Error&) {
        // Nothing was stored: no printout of an order that does not exist.
        ui::inform(documents::kDatabaseError);
        return false;
    }
    documents::Document doc = document();
    doc.printing = true;
    doc.printStock = route.stock;
    // The number may already be stored, as the test above allows.
    doc.requireNew = false;
    const documents::SaveResult r = documents::save(conn(), kind(), doc);
    refreshLines();
    for (const QString& m : r.messages)
        ui::inform(m);
    // The grid and messages are refreshed either way; the total and the number follow only a
    // successful save.
    if (r.saved) {
        All_MoneyEdit->setText(db::floatText(r.total));
        storedAs(number, r.mark);
    }
    return documents::printsAfter(r, route);
}

void Tbuy1Form::closing()
{
    // An empty work table leaves the stored total untouched, and a database error does not stop
    // the close.
    try {
        if (conn().scalar(QStringLiteral("select count(*) from %1").arg(workTable())).toInt() > 0)
            updateStoredAllMoney();
    } catch (const db::Error&) {
    }
}
