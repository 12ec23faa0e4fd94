/*
 * Drops the document on screen and chooses what to show in its place. discard() first empties the
 * window and sets it to New, then follows the kind's deletion choice: it proposes the day's next
 * number, or loads the document shown last or the one stored before that. When the header table is
 * empty it lists the day instead.
 */
#include "documentform.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "shell/grobals.h"

#include <QLineEdit>

namespace documents {

namespace {

db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

void DocumentForm::discard()
{
    // Read before the reset, so the steps below use the day the user was on, whatever the reset
    // does to the date boxes.
    const QDate date = DateTimePicker1->date();
    const QString table = kind_->headerTable;
    clearWork();
    editfirst();
    // An empty number marks the window as holding a new document, so document() no longer passes
    // on the dropped one as loaded.
    loaded_.clear();
    setState(State::New);
    try {
        if (conn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt() == 0) {
            daytoalldbfirst(date);
            return;
        }
        QString shown;
        switch (*kind_->deletion) {
        case Deletion::DiscardsForNextNumber: {
            // Only this day's headers count. A day without documents has no maximum, and
            // codenext() then gets an empty string.
            const QString last = conn()
                                     .scalar(QStringLiteral("select max(code) from %1 where date1=?").arg(table),
                                             {conn().coerce(table, QStringLiteral("date1"), date)})
                                     .toString();
            QString next;
            grobalsForm->codenext(last, next);
            CodeEdit->setText(next);
            All_money11();  // the totals of no lines
            return;
        }
        case Deletion::DiscardsForLastShown:
        case Deletion::DiscardsForOneBefore: {
            // Before anything was shown the first stored header stands for it.
            const QString rid = QString::fromLatin1(db::kRowId);
            // Ordered by row id, so "first" means first stored, not lowest number.
            const QString first = QStringLiteral("select code from %1 order by %2").arg(table, rid);
            shown = lastShown_.isEmpty() ? conn().scalar(first).toString() : lastShown_;
            if (*kind_->deletion == Deletion::DiscardsForOneBefore) {
                // With A1, A2 and A3 stored in that order and A3 shown, the rows before it are A2
                // and A1, and the descending order puts A2 first. Before A1 there is nothing, so
                // A1 itself stays. min() picks one row if a number occurs on several.
                const QString before =
                    conn()
                        .scalar(QStringLiteral("select code from %1 where %2<(select min(%2) from %1 where code=?) "
                                               "order by %2 desc")
                                    .arg(table, rid),
                                {shown})
                        .toString();
                if (!before.isEmpty())
                    shown = before;
            }
            break;
        }
        case Deletion::GivesStockBack:
            // Nothing is loaded for this choice; the window stays the emptied new document.
            return;
        }
        load(shown);
        All_money11();
    } catch (const db::Error&) {
    }
}

}  // namespace documents
