#pragma once
// 删除本单 in a window whose kind then shows the header row now standing at
// the deleted one's place: shared by the test programs of those kinds.
#include "fixture.h"

#include "documents/documentform.h"
#include "platform/db/connection.h"

#include <QLineEdit>

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// Header rows D-0001..D-0003 of the table (dated 2020-01-01..03); deleting
// the middle one, the last one and a number never stored shows the row now
// in place (the first row for the number never stored); deleting the only
// row leaves another number. `check` adds the kind's own state after each
// (told whether a stored document is shown).
inline void checkDeletionShowsRowInPlace(db::Connection& c, ScriptedMessages& messages,
                                         const std::function<documents::DocumentForm&()>& open, const QString& table,
                                         const std::function<void(documents::DocumentForm&, bool stored)>& check = {})
{
    const struct {
        const char* what;
        QStringList stored;
        QString number, shown;
    } cases[] = {
        {"the middle one", {"D-0001", "D-0002", "D-0003"}, "D-0002", "D-0003"},
        {"the last one", {"D-0001", "D-0002", "D-0003"}, "D-0003", "D-0002"},
        {"a number never stored", {"D-0001", "D-0002", "D-0003"}, "D-0009", "D-0001"},
        {"the only one", {"D-0001"}, "D-0001", QString()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(table.toStdString() + ": " + k.what);
        c.exec(QStringLiteral("delete from %1").arg(table));
        for (const QString& n : k.stored)
            c.exec(QStringLiteral("insert into %1(code, date1) values(?, ?)").arg(table),
                   {n, QStringLiteral("2020-01-0") + n.right(1)});
        documents::DocumentForm& w = open();
        w.CodeEdit->setText(k.number);
        messages.answer(true);
        w.deleteBitBtn1Click();
        EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from %1 where code=?").arg(table), {k.number}).toInt(), 0);
        if (k.shown.isEmpty())
            EXPECT_NE(w.CodeEdit->text(), k.number);
        else
            EXPECT_EQ(w.CodeEdit->text(), k.shown);
        if (check)
            check(w, !k.shown.isEmpty());
    }
}

}  // namespace testing_support
