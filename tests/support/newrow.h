#pragma once
// A code typed into a document window's grid, then a new row for the next
// code (the kind's own, or one the user begins where the cursor stays on the
// typed line). Nothing typed into it, that row is no line: the total,
// a refused save, a print, an export and an import all leave it out of the
// work table (and of the file). Shared by the test programs of the kinds.
#include "fixture.h"

#include "documents/documentform.h"
#include "platform/os/files.h"

#include <QFileDialog>
#include <QPushButton>

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// `open` shows a fresh window of the kind on a day without documents;
// `typed` and `imported` are article codes of the catalog.
inline void expectUntouchedNewRowLeftOut(const std::function<documents::DocumentForm&()>& open, const QString& typed,
                                         const QString& imported, const QString& folder, ScriptedModals& modals)
{
    auto choose = [&modals](const QString& file) {
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
    };
    const QString exported = folder + QStringLiteral("/lines-out.csv");
    const QString source = folder + QStringLiteral("/lines-in.csv");
    const struct {
        const char* step;
        std::function<bool(documents::DocumentForm&)> run;  // false: the window offers no such step
    } steps[] = {
        {"total",
         [](documents::DocumentForm& w) {
             w.All_money11();
             return true;
         }},
        // The header is empty: the save is refused.
        {"refused save",
         [](documents::DocumentForm& w) {
             w.okBitBtnClick();
             return true;
         }},
        {"print",
         [](documents::DocumentForm& w) {
             if (w.kind().prints.isEmpty())
                 return false;
             // What the print leaves, not what the kind's reopening shows after it.
             w.setReactivateAfterPreview(false);
             w.print(w.kind().prints.first());
             return true;
         }},
        {"export",
         [&](documents::DocumentForm& w) {
             if (w.out_dataBitBtn->isHidden())
                 return false;
             choose(exported);
             w.out_dataBitBtnClick();
             const QStringList text = os::readLines(exported);
             EXPECT_EQ(text.size(), 2) << text.join(QLatin1Char('|')).toStdString();
             return true;
         }},
        {"import",
         [&](documents::DocumentForm& w) {
             if (w.in_dataBitBtn->isHidden())
                 return false;
             os::writeLines(source, {w.kind().csvTitles,
                                     imported + QString(w.kind().csvColumns.size() - 1, QLatin1Char(','))});
             choose(source);
             w.in_dataBitBtnClick();
             return true;
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        documents::DocumentForm& w = open();
        db::Table& t = *w.lines;
        if (t.isEmpty())
            t.append();
        else
            t.first();
        t.setField(QStringLiteral("wz_code"), typed);
        if (!t.blankNewRow())
            t.append();
        ASSERT_TRUE(t.blankNewRow());
        if (!s.run(w))
            continue;
        const QString blank = QStringLiteral("select count(*) from %1 where coalesce(wz_code,'')=''").arg(w.workTable());
        EXPECT_EQ(db::Connection::main()->scalar(blank).toInt(), 0);
        EXPECT_EQ(db::Connection::main()->scalar(QStringLiteral("select count(*) from %1").arg(w.workTable())).toInt(), 1);
    }
}

}  // namespace testing_support
