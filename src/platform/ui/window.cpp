#include "window.h"

#include "messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShowEvent>
#include <QStyleFactory>
#include <QTextEdit>

namespace ui {
namespace {

const char* const kKeepEnter = "storemanKeepEnter";

ModalHandler& modalHandler()
{
    static ModalHandler h;
    return h;
}

bool isEnter(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Ends the modal loop however the dialog goes away: done() or a plain hide().
class ModalLoop : public QObject {
public:
    explicit ModalLoop(QDialog& d) : dialog_(&d)
    {
        d.installEventFilter(this);
        connect(&d, &QDialog::finished, &loop_, &QEventLoop::quit);
        connect(&d, &QObject::destroyed, &loop_, &QEventLoop::quit);
    }
    ~ModalLoop() override
    {
        if (dialog_)
            dialog_->removeEventFilter(this);
    }
    void run() { loop_.exec(QEventLoop::DialogExec); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous())
            loop_.quit();
        return false;
    }

private:
    QPointer<QDialog> dialog_;
    QEventLoop loop_;
};

int runModal(QDialog& dialog)
{
    QPointer<QDialog> guard(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(QDialog::Rejected);
    ModalLoop loop(dialog);
    dialog.show();
    // The opening step may already have closed it; QDialog::exec would then
    // wait on a hidden window for ever.
    if (guard && dialog.isVisible())
        loop.run();
    return guard ? dialog.result() : int(QDialog::Rejected);
}

}  // namespace

Window::Window(QWidget* parent) : QDialog(parent)
{
    // Enter must be seen before the focused control acts on it (a line edit
    // would otherwise press the default button).
    qApp->installEventFilter(this);
}

void Window::keepEnter(QWidget* control) { control->setProperty(kKeepEnter, true); }

void Window::bindQuit(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, &QWidget::close);
}

void Window::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

void Window::setCaptionSuffix(const QString& suffix) { setWindowTitle(caption_ + suffix); }

Window* Window::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* win = qobject_cast<Window*>(w))
            return win;
    return nullptr;
}

void Window::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show is the window coming back from being minimized.
    if (!e->spontaneous())
        activationDue_ = true;
}

void Window::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Run after the window is on screen, so that a message box of the
    // opening step shows over it.
    if (visible && activationDue_ && isVisible()) {
        activationDue_ = false;
        runActivation();
    }
}

void Window::previewClosed()
{
    if (reactivateAfterPreview_ && isVisible())
        runActivation();
}

void Window::runActivation()
{
    ++activations_;
    try {
        activate();
    } catch (const std::exception& e) {
        warn(QString::fromUtf8(e.what()), QString());
    }
}

void Window::done(int result)
{
    if (isVisible()) {
        try {
            closing();
        } catch (const std::exception& e) {
            warn(QString::fromUtf8(e.what()), QString());
        }
    }
    QDialog::done(result);
}

void Window::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (escapeButton_ && escapeButton_->isEnabled() && escapeButton_->isVisible())
            escapeButton_->click();
        e->accept();
        return;
    }
    // An Enter that no control took never presses a default button.
    if (isEnter(e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Window::movesOnWithEnter(QWidget* w) const
{
    if (w != QApplication::focusWidget() || w->window() != this)
        return false;
    // Buttons click, text areas break lines, grids commit their editors.
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return false;
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        if (p->property(kKeepEnter).toBool() || qobject_cast<QAbstractItemView*>(p))
            return false;
    return true;
}

bool Window::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched->isWidgetType() && isEnter(static_cast<QKeyEvent*>(e)) &&
        movesOnWithEnter(static_cast<QWidget*>(watched))) {
        focusNextPrevChild(true);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

int showModal(QDialog& dialog)
{
    if (modalHandler())
        return modalHandler()(dialog);
    return runModal(dialog);
}

ModalHandler setModalHandler(ModalHandler handler)
{
    ModalHandler old = std::move(modalHandler());
    modalHandler() = std::move(handler);
    return old;
}

void applyLook(QApplication& app)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans")});
    font.setPointSize(9);
    app.setFont(font);
}

}  // namespace ui
