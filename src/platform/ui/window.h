#pragma once
// The base of every window: a modal QDialog built in code, created fresh by
// its opener, shown through showModal() and destroyed after.
//
// Keys every window shares: Enter in a box moves the focus on as Tab does
// (not in a button, a text area, a grid or a control marked keepEnter);
// Esc presses the bound button; in a grid Tab moves between the cells and
// Ctrl+Tab / Ctrl+Shift+Tab move the focus to the next / previous control.
#include <QDialog>
#include <functional>

class QAbstractButton;
class QApplication;

namespace ui {

// What the opening step adds to a window's own caption; the windows of one
// family differ, so each states it.
enum class CaptionSuffix {
    None,         // the caption stays as designed
    ProductName,  // "-" and the product name (which itself begins with a dash)
};

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);

    // Runs the opening step again after a print preview closes (for the
    // windows whose reports refresh what they show).
    void setReactivateAfterPreview(bool on) { reactivateAfterPreview_ = on; }
    bool reactivatesAfterPreview() const { return reactivateAfterPreview_; }
    // Called by the report layer when a preview this window opened closes.
    void previewClosed();
    // Esc presses this button. Without one Esc does nothing.
    void bindEscape(QAbstractButton* button) { escapeButton_ = button; }
    // The 退出 button: a click closes the window the way its close box does.
    void bindQuit(QAbstractButton* button);
    // Marks a control whose Enter key must not move the focus on.
    static void keepEnter(QWidget* control);
    // How many times the opening step has run (for tests).
    int activations() const { return activations_; }

    // The form's own caption. The opening step may add a suffix (the
    // product name) as often as it runs without the title growing.
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    void setCaptionSuffix(const QString& suffix);

    // The Window a widget belongs to, or null.
    static Window* of(QWidget* widget);

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    // The opening step: runs once each time the window is shown, not when a
    // message box or modal window that it opened closes.
    virtual void activate() {}
    // Runs once whenever the window closes, by a button, Esc or its close box.
    virtual void closing() {}

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void runActivation();
    bool movesOnWithEnter(QWidget* w) const;
    // Ctrl+Tab or Ctrl+Shift+Tab in a grid of this window (or its editor):
    // the grid's edit committed, the focus to the next or previous control.
    bool leftGrid(QWidget* w, const QKeyEvent* k);
    bool reactivateAfterPreview_ = false;
    bool activationDue_ = false;
    QAbstractButton* escapeButton_ = nullptr;
    int activations_ = 0;
    QString caption_;
};

// Shows a dialog modally and returns its result. Tests replace the handler to
// act inside the dialog before the call returns.
using ModalHandler = std::function<int(QDialog& dialog)>;
int showModal(QDialog& dialog);
ModalHandler setModalHandler(ModalHandler handler);

// The look of every window: one style and a Chinese font, set at start-up.
void applyLook(QApplication& app);

}  // namespace ui
