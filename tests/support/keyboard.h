#pragma once
// Keys sent as a keyboard sends them: each one to the widget that has the
// focus at that moment, so that a key reaches whatever the previous key
// left focused (an editor the grid opened, the next box, a button).
#include <QString>
#include <Qt>

class QWidget;

namespace testing_support {

// Shows the window and makes it the active one, as a click on it would.
void activate(QWidget& window);
// One key press and release to the focus widget, then what the event loop
// would run before the next key.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One key press to the focus widget and its release to the widget that has
// the focus when the key comes up (the press may have moved it), as a
// keyboard sends them to a window that reads releases.
void stroke(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character of the text, one key at a time, to the focus widget of
// that moment.
void type(const QString& text);
// Presses the key until `until` holds, at most `limit` times; true when it
// held.
template <class Pred>
bool pressUntil(Qt::Key key, Qt::KeyboardModifiers modifiers, Pred until, int limit = 80)
{
    for (int i = 0; i < limit && !until(); ++i)
        press(key, modifiers);
    return until();
}

}  // namespace testing_support
