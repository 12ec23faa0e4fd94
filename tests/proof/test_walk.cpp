// Every registered window, opened and driven with hostile text in every
// box and grid cell and every button pressed, questions answered OK and
// Cancel in turn, pickers ticking their first row: as the super user nothing
// crashes and no statement error reaches the operator; as an operator who
// may only look, no row of the catalog changes.
#include "proof_fixture.h"

#include "documents/save.h"
#include "platform/db/query.h"
#include "platform/ui/checkgrid.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "shell/openers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace proof_tests {
namespace {

const QStringList& hostileTexts()
{
    static const QStringList texts = {
        QStringLiteral("' ; -- %"), QStringLiteral("_"),     QStringLiteral("\\"),
        QString(150, QChar(0x4e2d)) + QString(150, QChar(0x6587)),  // 300 Chinese characters
        QStringLiteral("1e309"),    QString(),
    };
    return texts;
}

// A message that is a statement's or driver's own text rather than one of
// the system's. The data layer's refusal of a typed text in a number column
// is the grid's input check, shown before any statement runs.
bool looksLikeStatementError(const QString& text)
{
    if (text.contains(QStringLiteral("is not a number (column")))
        return false;
    static const QStringList marks = {"syntax", "no such", "error", "sql", "relation", "column", "constraint",
                                      "violat", "driver", "unable", "failed", "invalid", "operator", "function"};
    const QString lower = text.toLower();
    for (const QString& m : marks)
        if (lower.contains(m))
            return true;
    return false;
}

constexpr int kSlices = 4;

struct WalkFigures {
    int windows = 0;
    int presses = 0;
    QStringList statementErrors;  // "key: text"
};

class WindowWalk : public ProofTest {
protected:
    void SetUp() override
    {
        ProofTest::SetUp();
        // A stored document of each kind, so that lists, loads and deletes
        // have something to act on.
        for (const documents::Kind* k : proof::kinds()) {
            const documents::Document doc = proof::makeDocument(
                conn(), *k, QStringLiteral("CG-%1").arg(QDate::currentDate().toString("yyMMdd") + "0001"),
                QDate::currentDate(), proof::stores().front(), session::kSuperUser, {{"P001", 3}, {"P002", 4}});
            ASSERT_TRUE(documents::save(conn(), *k, doc).saved);
        }
    }
    // The keys of the windows walked: all of them, or one slice of them.
    QStringList keys() const
    {
        QStringList all = openers::registeredKeys();
        if (slice >= 0)
            for (qsizetype n = all.size() - 1; n >= 0; --n)
                if (n % kSlices != slice)
                    all.removeAt(n);
        return all;
    }
    int slice = -1;

    // Walks every window twice through `open`, the questions answered OK
    // and Cancel in turn, the second time starting with Cancel.
    WalkFigures walk(const std::function<void(const QString&)>& open)
    {
        WalkFigures f;
        QString current;
        bool answer = true;
        const ui::MessageHandler previousMessages = ui::setMessageHandler([&](const ui::Message& m) {
            if (looksLikeStatementError(m.text))
                f.statementErrors << current + QStringLiteral(": ") + m.text;
            answer = !answer;
            return !answer;
        });
        int depth = 0;
        int round = 0;
        const ui::ModalHandler previousModals = ui::setModalHandler([&](QDialog& d) {
            d.setResult(QDialog::Rejected);
            d.show();
            ++depth;
            if (depth == 1) {
                ++f.windows;
                drive(d, round, f);
            } else {
                pickFirstRow(d);
            }
            --depth;
            if (d.isVisible())
                d.reject();
            return d.result();
        });
        const ui::MenuHandler previousMenus = ui::setMenuHandler([](QMenu&) -> QAction* { return nullptr; });
        for (const QString& key : keys()) {
            current = key;
            for (round = 0; round < 2; ++round) {
                answer = round == 0;  // OK first, then Cancel; the next round the other way round
                open(key);  // a window that hangs is caught by the suite's time limit
            }
        }
        ui::setMenuHandler(previousMenus);
        ui::setModalHandler(previousModals);
        ui::setMessageHandler(previousMessages);
        return f;
    }

    // Types into every box and grid cell, then presses each button once,
    // the window's own close buttons last.
    static void drive(QDialog& d, int round, WalkFigures& f)
    {
        QList<QPointer<QPushButton>> buttons, closers;
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            const bool closes = b->text().contains(QStringLiteral("退出")) || b->text().contains(QStringLiteral("关闭"));
            (closes ? closers : buttons) << b;
        }
        buttons << closers;
        int n = round;
        for (const QPointer<QPushButton>& b : buttons) {
            if (!d.isVisible())
                return;
            fill(d, hostileTexts()[n++ % hostileTexts().size()]);
            if (!d.isVisible() || !b || !b->isVisible() || !b->isEnabled())
                continue;
            ++f.presses;
            b->click();
            QApplication::processEvents();
        }
    }

    // A picker ticks its first row and is confirmed; any other window
    // opened from the one walked is closed as it came.
    static void pickFirstRow(QDialog& d)
    {
        auto* grid = d.findChild<ui::CheckGrid*>();
        if (!grid)
            return;
        grid->setTicked(0, true);
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->objectName() == QLatin1String("okBitBtn") || b->text() == QStringLiteral("确定")) {
                b->click();
                break;
            }
    }

    static void fill(QDialog& d, const QString& text)
    {
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || !e->isVisible() || !e->isEnabled() ||
                e->isReadOnly())
                continue;
            e->setText(text);
            emit e->textEdited(text);
            emit e->editingFinished();
            if (!d.isVisible())
                return;
        }
        for (QPlainTextEdit* e : d.findChildren<QPlainTextEdit*>())
            if (e->isVisible() && !e->isReadOnly())
                e->setPlainText(text);
        for (QTextEdit* e : d.findChildren<QTextEdit*>())
            if (e->isVisible() && !e->isReadOnly())
                e->setPlainText(text);
        for (ui::DataGrid* g : d.findChildren<ui::DataGrid*>()) {
            if (!g->isVisible() || g->isReadOnly() || !d.isVisible())
                continue;
            ui::DatasetModel* m = g->datasetModel();
            if (m->rowCount() == 0)
                emit g->gridDoubleClicked();  // the picker puts its first row in
            if (!d.isVisible() || m->rowCount() == 0)
                continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex cell = m->index(0, c);
                if (m->flags(cell) & Qt::ItemIsEditable)
                    m->setData(cell, text);
                if (!d.isVisible() || m->rowCount() == 0)
                    break;
            }
        }
    }
};

// The windows are walked in slices, each a test of its own, so that no one
// test runs long on a slow machine and the slices run side by side.
class WindowWalkSlice : public WindowWalk, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        slice = GetParam();
    }
};

TEST_P(WindowWalkSlice, TheSuperUserWalksEveryWindowWithoutAStatementErrorShown)
{
    const WalkFigures f = walk([](const QString& key) { openers::show(key); });
    figure("windows walked", f.windows / 2);
    figure("buttons pressed", f.presses);
    figure("statement errors shown", f.statementErrors.size());
    EXPECT_EQ(f.windows, 2 * keys().size());
    EXPECT_GT(f.presses, f.windows);
    EXPECT_EQ(f.statementErrors, QStringList());
}

TEST_P(WindowWalkSlice, AnOperatorWhoMayOnlyLookChangesNoRowOfTheCatalog)
{
    const QString looker = QStringLiteral("查看员");
    insert("name", {"name", "department"}, {looker, proof::kDepartment});
    for (const openers::WindowInfo& w : openers::windows())
        insert("empowers", {"name", "menu2", "empowers"}, {looker, QString::fromLatin1(w.key), openers::kQuery});
    for (const QString& key : openers::registeredKeys())
        if (!openers::find(key))
            insert("empowers", {"name", "menu2", "empowers"}, {looker, key, openers::kQuery});
    session::setOperatorName(looker);
    const proof::Checksums before = proof::checksums(conn());
    const WalkFigures f = walk([](const QString& key) { openers::open(key); });
    const QStringList changed = proof::changedTables(before, proof::checksums(conn()));
    figure("windows walked by the query-only operator", f.windows / 2);
    figure("changes by the query-only operator", changed.size());
    EXPECT_GT(f.windows, 0);
    EXPECT_EQ(changed, QStringList());
    EXPECT_EQ(f.statementErrors, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Slices, WindowWalkSlice, testing::Range(0, kSlices));

}  // namespace
}  // namespace proof_tests
