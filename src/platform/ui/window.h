#pragma once
// The base of every window: a modal QDialog built in code, created fresh by
// its opener, shown through showModal() and destroyed after.
#include <QDialog>
#include <functional>

class QAbstractButton;

namespace ui {

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);

    // Runs the opening step again after a print preview closes (for the
    // windows whose reports refresh what they show).
    void setReactivateAfterPreview(bool on) { reactivateAfterPreview_ = on; }
    // Called by the report layer when a preview this window opened closes.
    void previewClosed();
    // Esc presses this button.
    void bindEscape(QAbstractButton* button) { escapeButton_ = button; }
    // Marks a control whose Enter key must not move the focus on.
    static void keepEnter(QWidget* control);
    // How many times the opening step has run (for tests).
    int activations() const { return activations_; }

protected:
    // The opening step: runs once each time the window is shown, not when a
    // message box or modal window that it opened closes.
    virtual void activate() {}

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void runActivation();
    bool reactivateAfterPreview_ = false;
    QAbstractButton* escapeButton_ = nullptr;
    int activations_ = 0;
};

// Shows a dialog modally and returns its result. Tests replace the handler to
// act inside the dialog before the call returns.
using ModalHandler = std::function<int(QDialog& dialog)>;
int showModal(QDialog& dialog);
ModalHandler setModalHandler(ModalHandler handler);

}  // namespace ui
