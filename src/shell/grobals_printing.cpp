// Printing helpers: the paper of the next print job, padded row numbers and
// the fixed caption and footer texts.
#include "grobals.h"
#include "amountwords.h"

#include "platform/db/error.h"
#include "platform/report/report.h"

#include <algorithm>

QString TgrobalsForm::SmallTOBig(double amount) const { return helpers::SmallTOBig(amount); }

report::PageSetup TgrobalsForm::SetPaperHeight(double mm)
{
    // The lengths a printer's short paper could take.
    const double length = std::clamp(mm, 27.0, 432.0);
    // The width stays at 210 and only the length varies: 500 is held to 432 and 10 is raised to
    // 27. The page waits in nextPaper until usePaper hands it to a report.
    nextPaper = report::PageSetup::custom(210.0, length);
    return *nextPaper;
}

report::PageSetup TgrobalsForm::A4pagesize()
{
    // Replaces a choice still waiting from SetPaperHeight, since nextPaper holds one page at a
    // time.
    nextPaper = report::PageSetup::custom(240.0, 93.0);
    return *nextPaper;
}

void TgrobalsForm::usePaper(report::Report& form)
{
    // With no choice waiting, the report keeps the paper it already has.
    if (!nextPaper)
        return;
    form.page.paper = nextPaper->paper;
    // The choice serves one report; left set, it would also change the paper of the next one.
    nextPaper.reset();
}

bool TgrobalsForm::get_n_code(db::Table* table, int rowsPerPage)
{
    if (!table)
        return false;
    const QString column = QStringLiteral("n_code");
    bool ok = true;
    // A failed post is given up and the table read again; the walk goes on.
    auto post = [&]() {
        try {
            table->post();
        } catch (const db::Error&) {
            ok = false;
            try {
                table->cancel();
                table->close();
                table->open();
            } catch (const db::Error&) {
            }
        }
    };
    try {
        if (!table->active())
            table->open();
        if (table->editing())
            table->post();
    } catch (const db::Error&) {
        return false;
    }
    table->disableControls();
    const int count = table->recordCount();
    // The second bound matters after a failed post: the table is read again there and may come
    // back with fewer rows than were counted.
    for (int row = 0; row < count && row < table->recordCount(); ++row) {
        try {
            table->moveTo(row);
            table->setField(column, QString::number(row + 1));
        } catch (const db::Error&) {
            ok = false;
            continue;
        }
        post();
    }
    // Fills the last page with numbered blank rows: 7 rows at 5 per page leave 2 over, so 3 rows
    // numbered 8, 9 and 10 are added. An empty table or an exactly full last page gets none.
    if (count > 0 && rowsPerPage > 0 && count % rowsPerPage != 0) {
        const int blanks = rowsPerPage - count % rowsPerPage;
        for (int k = 1; k <= blanks; ++k) {
            try {
                table->append();
                table->setField(column, QString::number(count + k));
            } catch (const db::Error&) {
                ok = false;
                continue;
            }
            post();
        }
    }
    if (table->active() && !table->isEmpty())
        table->first();
    table->enableControls();
    // False means at least one row failed; other rows may still have been numbered.
    return ok;
}

QString TgrobalsForm::get_software_name() const { return QStringLiteral("-Zarvel进销存"); }

QString TgrobalsForm::get_print_label() const { return QStringLiteral("Zarvel进销存管理系统 打印"); }

QString TgrobalsForm::get_print_label1() const { return QStringLiteral("Zarvel进销存管理系统"); }
