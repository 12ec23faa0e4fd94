// Saving, deleting and printing the document shown.
#include "documentform.h"
#include "widgets.h"

#include "pickers.h"
#include "save.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/files.h"
#include "platform/os/gbk.h"
#include "platform/ui/busy.h"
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

// Stores, deletes and prints the document on screen. A save settles the grid, gathers a Document,
// hands it to save() and shows the messages and total that come back. The save button then moves
// the window on to the next number, while a save before printing stays on the document. A deletion
// that gives stock back passes on the mark read at loading, so that a document changed since then
// can be refused.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

// A value in printStock marks a save made for printing, which skips the kind's question and the
// checks made ahead of it. Returns whether the document was stored; result, when given, is filled
// either way.
bool DocumentForm::saveDocument(std::optional<StockTest> printStock, SaveResult* result)
{
    const bool printing = printStock.has_value();
    DBGrid1->setReadOnly(false);
    try {
        // A new row nothing was typed into is dropped, never stored as a line.
        lines->settle();
    } catch (const db::Error&) {
    }
    // Taken after settle(), so that the checks and the save find the work table without the
    // untouched row.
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
        // An empty message is not shown, but it still counts as a failure: the list is then not
        // empty and the save stops.
        for (const QString& m : failed)
            if (!m.isEmpty())
                ui::inform(m);
        if (!failed.isEmpty() || !ui::confirm(kind_->confirmSave))
            return false;
    }
    SaveResult r;
    {
        // The inner block ends the busy cursor before any message is shown.
        const ui::BusyCursor busy;
        r = save(conn(), *kind_, doc);
    }
    if (result)
        *result = r;
    refreshLines();
    for (const QString& m : r.messages)
        if (!m.isEmpty())
            ui::inform(m);
    if (r.saved) {
        showTotal(r.total);  // the kind's own total box, charges included
        storedAs(CodeEdit->text(), r.mark);
    }
    return r.saved;
}

void DocumentForm::okBitBtnClick()
{
    if (!saveDocument())
        return;
    // Without a number there is nothing to count on from, so the window stays as it is.
    if (CodeEdit->text().isEmpty())
        return;
    // Whatever follows shows another document or a new one.
    loaded_.clear();
    const ui::BusyCursor busy;
    afterSave();
}

void DocumentForm::afterSave()
{
    // The quick route: the next number follows from the one just saved, the lines go and the
    // header boxes stay. The total is left empty, which print() takes as a reason to compute it.
    if (kind_->afterSave == AfterSave::NextNumberSameHeader) {
        QString next;
        grobalsForm->codenext(CodeEdit->text(), next);
        clearWork();
        CodeEdit->setText(next);
        All_MoneyEdit->clear();
        return;
    }
    // Read first, because daytoalldbfirst() sets the date pickers to today through Forminit().
    const QDate date = DateTimePicker1->date();
    clearWork();
    // Builds the day's list again so that it includes the document just saved, then goes to its
    // last one.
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
    // Already handled by the early return above; listed so that the switch names this value too.
    case AfterSave::NextNumberSameHeader:
        break;
    }
}

void DocumentForm::deleteBitBtn1Click()
{
    if (!ui::confirm(QStringLiteral("确定要删除吗?")))
        return;
    // Kinds that give no stock back leave the whole deletion to discard().
    if (*kind_->deletion != Deletion::GivesStockBack) {
        discard();
        return;
    }
    const QString number = CodeEdit->text();
    const QString table = kind_->headerTable;
    const QString order(db::kRowId);
    // The zero-based place of the document among all headers, counted before the removal while its
    // row still exists. It stays 0 if the count fails, which later leads to the first row.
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
    // The mark goes along only when the number in the box is the document loaded, ignoring case; a
    // number typed over it gets a null pointer. Every outcome but Removed returns with the window
    // unchanged.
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
            // Of 5 rows, removing the fourth gives place 3 and 4 rows left, so offset 3 shows the
            // former fifth. Removing the fifth gives min(4, 3) = 3, the former fourth. With no
            // rows left, standing stays empty and the day is loaded instead.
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

// Returns whether to go on printing. printsAfter() decides that from the result and the route, so
// the caller must not read it as "saved".
bool DocumentForm::saveBeforePrint(const PrintSave& route)
{
    SaveResult r;
    if (saveDocument(route.stock, &r))
        setState(State::Saved);
    return printsAfter(r, route);
}

// Works on every row of the kind's line table, not just the document shown. tax_rate is a
// percentage and null counts as 0: 2 pieces at 10 with a rate of 13.0 give 2 * 10 * 1.13 = 22.6.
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

// True means do not print. An empty text in the rule switches its test off; noneStored looks at
// the whole line table, noLines at the grid. A database error also refuses.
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
    // The save button is enabled for a new document and off for a stored one or without the right
    // to save, so those print without being stored again.
    if (stores && okBitBtn->isEnabled() && !saveBeforePrint(route))
        return;
    // A total box emptied by the last save is computed again.
    bool ok = false;
    All_MoneyEdit->text().toDouble(&ok);
    if (!ok)
        All_money11();
    const QString total = All_MoneyEdit->text();

    QHash<QString, QString> values;
    // Adds the first row of a query under prefixed, lower-case names, so a header column Code
    // becomes "header.code". With no row or a database error the names are simply absent.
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
    // Names without a prefix come from the boxes on screen, which can differ from the stored
    // header row read above.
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
    // Whole pages by integer division, counted after get_n_code() has run: 20 rows with padTo 10
    // give 2.
    if (layout.padTo > 0 && grobalsForm->get_n_code(lines, layout.padTo))
        values.insert(QStringLiteral("pages"), QString::number(lines->recordCount() / layout.padTo));
    printValues(values);

    std::unique_ptr<report::Report> form = buildReport(layout, values, lines);
    if (layout.shortPaper) {
        grobalsForm->SetPaperHeight(layout.paperHeight);
        grobalsForm->usePaper(*form);
    }
    // Borrowed from form, which owns the report, so it is set back to null before form goes out of
    // scope.
    printing_ = form.get();
    try {
        form->preview(this);
    } catch (const db::Error&) {
    }
    printing_ = nullptr;
}

}  // namespace documents
