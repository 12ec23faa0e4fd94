/*
 * Sends simulated keys to whichever widget holds the focus, looked up again for each key, and runs
 * pending events after each one. A window therefore has to be activated before keys are sent.
 */
#include "keyboard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

// What the event loop does between two keys: calls the widgets queued
// (a grid commits its cell after the editor saw Enter).
void settle() { QCoreApplication::processEvents(); }

}  // namespace

void activate(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no widget has the focus for the key";
        return;
    }
    QTest::keyClick(focus, key, modifiers);
    settle();
}

void stroke(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no widget has the focus for the key";
        return;
    }
    QTest::keyPress(focus, key, modifiers);
    settle();
    // The press may have moved the focus or destroyed the first widget, so its pointer is not
    // reused; with no focus left, the release is skipped.
    if (QWidget* now = QApplication::focusWidget())
        QTest::keyRelease(now, key, modifiers);
    settle();
}

void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        // Typing "ab" when "a" takes the focus away ends here quietly, without the failure press
        // records.
        if (!focus)
            return;
        QTest::keyClicks(focus, QString(c));
        settle();
    }
}

}  // namespace testing_support
