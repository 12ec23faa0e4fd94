/*
 * Wraps Qt controls so that their own signals report user actions while program changes stay
 * quiet. The combo box does this by blocking signals during updates, the date box by raising a
 * flag around its setter. The pop-up menu can be answered by a replaceable handler instead of
 * being shown.
 */
#include "controls.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

namespace ui {

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // activated fires only when the user picks an entry, unlike currentIndexChanged, which also
    // follows program changes.
    connect(this, &QComboBox::activated, this, [this] { emit changed(); });
    // The line edit is replaced when editability changes; follow it.
    auto hook = [this] {
        if (QLineEdit* e = lineEdit())
            connect(e, &QLineEdit::textEdited, this, &ComboBox::changed, Qt::UniqueConnection);
    };
    hook();
    // The hook runs on every text change, so UniqueConnection is what stops changed() from being
    // emitted several times per keystroke.
    connect(this, &QComboBox::editTextChanged, this, hook);
}

void ComboBox::setItems(const QStringList& items)
{
    // Saved first because clear() and addItems() alter the current text; setText puts it back even
    // if the new list lacks it.
    const QString keep = currentText();
    QSignalBlocker block(this);
    clear();
    addItems(items);
    setText(keep);
}

QStringList ComboBox::items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void ComboBox::setText(const QString& text)
{
    QSignalBlocker block(this);
    // A text not in the list gives index -1, which deselects and empties the edit; setEditText
    // must therefore come after. A box that isn't editable then shows no selection.
    setCurrentIndex(findText(text, Qt::MatchExactly));
    if (isEditable())
        setEditText(text);
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        emit entered();
}

// ---- DateEdit

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (!programmatic_)
            emit changed();
    });
}

void DateEdit::setDate(const QDate& date)
{
    // dateChanged is emitted during the base call, so the flag needs to cover only that call.
    // Signals aren't blocked, and other listeners to dateChanged still hear it.
    programmatic_ = true;
    QDateEdit::setDate(date);
    programmatic_ = false;
}

// ---- HoverButton

HoverButton::HoverButton(QWidget* parent) : QToolButton(parent)
{
    // Without tracking, move events arrive only while a mouse button is held down.
    setMouseTracking(true);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void HoverButton::enterEvent(QEnterEvent* e)
{
    QToolButton::enterEvent(e);
    emit pointed();
}

void HoverButton::mouseMoveEvent(QMouseEvent* e)
{
    QToolButton::mouseMoveEvent(e);
    emit pointed();
}

// ---- pop-up menu

namespace {
MenuHandler& menuHandler()
{
    static MenuHandler h;
    return h;
}
}  // namespace

QAction* popupBelow(QMenu& menu, QWidget* control)
{
    if (menuHandler()) {
        // The handler only picks an action, so it is triggered here, as exec() does for a real
        // choice. Null means nothing was chosen.
        QAction* chosen = menuHandler()(menu);
        if (chosen)
            chosen->trigger();
        return chosen;
    }
    return menu.exec(control->mapToGlobal(QPoint(0, control->height())));
}

// Returns the previous handler so the caller can restore it; an empty handler brings back the real
// menu.
MenuHandler setMenuHandler(MenuHandler handler)
{
    MenuHandler old = std::move(menuHandler());
    menuHandler() = std::move(handler);
    return old;
}

// ---- Password box

void maskPassword(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

}  // namespace ui
