/*
 * Sends hand-made Qt events straight to small custom widgets and checks that their signals and
 * state answer the user's actions, not calls made from code. The two helpers deliver key presses
 * and clicks synchronously, so an expectation can follow at once. The file dialog test instead
 * queues a script before the call that opens the dialog, and puts back the process-wide current
 * folder it changes.
 */
#include "platform/ui/checkgrid.h"
#include "platform/ui/controls.h"
#include "platform/ui/filedialogs.h"
#include "support/fixture.h"
#include "support/modals.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

using testing_support::ScriptedModals;

namespace {

void key(QWidget* target, int k, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
}

// visualRect is in viewport coordinates, so the events go to the viewport, not the view. The view
// needs its size and rows first, or the centre hits no cell.
void click(QAbstractItemView& view, int row, int column)
{
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    }
}

TEST(UiControls, ComboAndDateHandlersRunOnWhatTheUserDoesOnly)
{
    ui::ComboBox box;
    int changed = 0, entered = 0;
    QObject::connect(&box, &ui::ComboBox::changed, [&] { ++changed; });
    QObject::connect(&box, &ui::ComboBox::entered, [&] { ++entered; });

    box.setText(QStringLiteral("仓"));
    box.setItems({QStringLiteral("一号仓"), QStringLiteral("二号仓")});
    EXPECT_EQ(box.text(), QStringLiteral("仓")) << "refilling keeps the text";
    EXPECT_EQ(box.items().size(), 2);
    EXPECT_EQ(changed, 0);

    key(box.lineEdit(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(box.text(), QStringLiteral("仓a"));
    EXPECT_EQ(changed, 1);
    // Stands for a pick from the list: the signal is raised by hand, so it counts as a change
    // though the text stays as typed.
    emit box.activated(1);
    EXPECT_EQ(changed, 2);

    // Tab and mouse focus count, popup and window activation do not, hence 2 of the 4.
    for (Qt::FocusReason r : {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent in(QEvent::FocusIn, r);
        QApplication::sendEvent(&box, &in);
    }
    EXPECT_EQ(entered, 2) << "not when coming back from its list or another window";

    ui::DateEdit date;
    int dateChanged = 0;
    QObject::connect(&date, &ui::DateEdit::changed, [&] { ++dateChanged; });
    EXPECT_EQ(date.date(), QDate::currentDate());
    EXPECT_EQ(date.displayFormat(), QStringLiteral("yyyy-MM-dd"));
    date.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(dateChanged, 0);
    // Down steps the current section, so the day is selected first: 29 becomes 28 and the month
    // and year stay.
    date.setCurrentSection(QDateTimeEdit::DaySection);
    key(&date, Qt::Key_Down);
    EXPECT_EQ(date.date(), QDate(2024, 2, 28));
    EXPECT_EQ(dateChanged, 1);
}

TEST(UiControls, CheckGridTicksOnTextCellClicksAndKeyboardMoves)
{
    ui::CheckGrid grid;
    grid.resize(600, 400);
    grid.setCaptions({QStringLiteral("商品代码"), QStringLiteral("商品名称")});
    grid.setRows(3);
    grid.setRowTexts(0, {QStringLiteral("A1"), QStringLiteral("螺丝")});
    grid.setRowTexts(1, {QStringLiteral("A2")});
    grid.show();
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QString());
    // Row 1 got one text for two captions; the column left over reads as empty. Texts start at
    // column 1, after the tick column.
    EXPECT_EQ(grid.text(1, 2), QString());

    struct Step {
        const char* what;
        std::function<void()> act;
        QList<int> ticked;
    };
    // The steps build on each other: a text click toggles its row, so row 1 goes on and then off.
    // Down from row 1 ticks row 2, and Right toggles it off again. Reordering them changes the
    // expected lists.
    const std::vector<Step> steps{
        {"click a text cell", [&] { click(grid, 1, 2); }, {1}},
        {"click the tick cell", [&] { click(grid, 0, 0); }, {1}},
        {"click the same row again", [&] { click(grid, 1, 1); }, {}},
        {"keyboard down to row 2", [&] { key(&grid, Qt::Key_Down); }, {2}},
        {"keyboard right within row 2", [&] { key(&grid, Qt::Key_Right); }, {}},
        {"tick all, empty rows too", [&] { grid.tickAll(true); }, {0, 1, 2}},
        {"programmatic current cell", [&] { grid.setCurrentCell(0, 1); }, {0, 1, 2}},
        {"clear the rows", [&] { grid.clearRows(); }, {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(grid.tickedRows(), s.ticked) << s.what;
    }
    EXPECT_EQ(grid.text(0, 1), QString()) << "clearing empties the texts";
}

TEST(UiControls, CsvFileDialogsLeaveTheWorkingFolderAsItWas)
{
    ScriptedModals modals;
    QTemporaryDir work, elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QString target = QDir(work.path()).filePath(QStringLiteral("导出.csv"));
    modals.then<QFileDialog>([&](QFileDialog& d) {
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(work.path()).canonicalPath());
        EXPECT_TRUE(d.nameFilters().first().contains(QStringLiteral("*.csv")));
        QDir::setCurrent(elsewhere.path());  // as a dialog that browsed away
        d.selectFile(target);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // through the base still runs the override.
        static_cast<QDialog&>(d).accept();  // QFileDialog's own checks run
    });
    EXPECT_EQ(ui::saveCsvFile(), target);
    EXPECT_EQ(QDir::currentPath(), QDir(work.path()).canonicalPath());
    // Cancelled (the unscripted dialog closes): nothing chosen.
    EXPECT_EQ(ui::openCsvFile(), QString());
    EXPECT_EQ(modals.opened(), (QStringList{"QFileDialog", "QFileDialog"}));
    // Restored before the temporary folders are destroyed, so later tests do not start in a
    // deleted folder.
    QDir::setCurrent(before);
}

TEST(UiControls, LauncherButtonReactsToPointing)
{
    ui::HoverButton b;
    int pointed = 0;
    QObject::connect(&b, &ui::HoverButton::pointed, [&] { ++pointed; });
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&b, &enter);
    // QApplication drops a move with no button held for a widget without mouse tracking, so the
    // second count also depends on tracking being on.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&b, &move);
    EXPECT_EQ(pointed, 2);
}

}  // namespace
