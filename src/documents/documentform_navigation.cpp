// Moving between the day's documents and finding one by number.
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

// Walks through the documents of one day, with seekADOQuery as the shared cursor over their
// numbers. find_date() fills it, the buttons move it, and goToList() loads the document of the
// chosen row. The total is computed again after a move. Finding by number asks the header table
// directly, whatever the day.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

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
    // On the first row the message comes with a reload of row 0, which also covers a cursor
    // standing before the first row.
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
    // With 3 documents the last index is 2, so 2 >= 3 - 1 gives the message and the document on
    // screen is not loaded again.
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
    // A copy is needed: load() empties the box through editfirst() before it writes the number
    // back.
    const QString number = CodeEdit->text();
    // Stays 0 when the count fails, so a database error ends as not found.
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
    // This leaves the date picker alone, so the chosen day is still there for find_date().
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

// Unlike editfirst(), this keeps the partner, department and other header boxes for the next
// document.
void DocumentForm::appendBitBtnClick()
{
    // Otherwise the number still in the box would count as the stored document shown when
    // deleteBitBtn1Click() compares the two.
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

}  // namespace documents
