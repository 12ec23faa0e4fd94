// Opening a document window and loading documents into its work table.
#include "documentform.h"
#include "widgets.h"
#include "worktables.h"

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

}  // namespace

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

void DocumentForm::refreshLines() { showWorkLines(lines, workTable_); }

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
        case Source::ChargedTotal:
        case Source::Constant:
            break;
        }
    }
    setState(State::Saved);
    headerShown(&header);
}

}  // namespace documents
