#pragma once
// Controls whose handlers run on what the user does, not on what the
// program sets: combo boxes that refill their list on entering, date
// pickers, launcher buttons that react to pointing, a pop-up menu; and the
// password box.
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <functional>

class QMenu;
class QAction;
class QLineEdit;

namespace ui {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    // Editable (typing allowed) unless set otherwise; typed text never
    // becomes a list entry.
    explicit ComboBox(QWidget* parent = nullptr);

    // Replaces the list and keeps the text; changed() is not emitted.
    void setItems(const QStringList& items);
    QStringList items() const;
    QString text() const { return currentText(); }
    // Sets the text; changed() is not emitted.
    void setText(const QString& text);

signals:
    // The focus came into the box from another control (not back from its
    // own list or from another window): the moment to refill the list.
    void entered();
    // The user typed or picked an entry.
    void changed();

protected:
    void focusInEvent(QFocusEvent* e) override;
};

// A date picker showing yyyy-MM-dd with a calendar.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Program changes: changed() is not emitted.
    void setDate(const QDate& date);
    void setDateTime(const QDateTime& dateTime) { setDate(dateTime.date()); }

signals:
    // The user changed the date (typing, arrows or the calendar).
    void changed();

private:
    bool programmatic_ = false;
};

// A launcher button that acts on pointing: pointed() on every mouse entry
// and movement over it, before any click.
class HoverButton : public QToolButton {
    Q_OBJECT
public:
    explicit HoverButton(QWidget* parent = nullptr);

signals:
    void pointed();

protected:
    void enterEvent(QEnterEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

// Shows the menu just below the control and returns the chosen action
// (already triggered), or null. Tests replace the handler to choose.
QAction* popupBelow(QMenu& menu, QWidget* control);
using MenuHandler = std::function<QAction*(QMenu& menu)>;
MenuHandler setMenuHandler(MenuHandler handler);

// Makes the box a password box whose typed characters each show as "*",
// not as the style's own mask character.
void maskPassword(QLineEdit* edit);

}  // namespace ui
