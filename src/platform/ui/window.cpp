#include "window.h"

#include "boxes.h"
#include "messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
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

QWidget* firstBox(QLayoutItem* item);

// The first box a layout holds, in layout order.
QWidget* firstBox(QLayout* layout)
{
    for (int i = 0; layout && i < layout->count(); ++i)
        if (QWidget* w = firstBox(layout->itemAt(i)))
            return w;
    return nullptr;
}

// The box an item is or holds first (a box with its button, say); a label
// in the way means the item names nothing.
QWidget* firstBox(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QLayout* l = item->layout())
        return firstBox(l);
    QWidget* w = item->widget();
    if (!w || qobject_cast<QLabel*>(w))
        return nullptr;
    if (isBox(w))
        return w;
    return firstBox(w->layout());
}

// The layout that holds the widget directly, searched from `in` down.
QLayout* holder(QLayout* in, QWidget* w)
{
    if (!in)
        return nullptr;
    if (in->indexOf(w) >= 0)
        return in;
    for (int i = 0; i < in->count(); ++i)
        if (QLayout* found = holder(in->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

// The box a label (or a check box that switches a filter) stands before: to
// its right in a grid (or below it when nothing is to its right), the field
// of a form row, the next item of a row.
QWidget* boxAfter(QWidget* label)
{
    QWidget* parent = label->parentWidget();
    QLayout* layout = parent ? holder(parent->layout(), label) : nullptr;
    if (!layout)
        return nullptr;
    const int at = layout->indexOf(label);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row, col, rows, cols;
        grid->getItemPosition(at, &row, &col, &rows, &cols);
        if (QLayoutItem* right = grid->itemAtPosition(row, col + cols))
            return firstBox(right);
        return firstBox(grid->itemAtPosition(row + rows, col));
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row;
        QFormLayout::ItemRole role;
        form->getItemPosition(at, &row, &role);
        return role == QFormLayout::LabelRole ? firstBox(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
    }
    for (int i = at + 1; i < layout->count(); ++i) {
        QLayoutItem* next = layout->itemAt(i);
        if (next->spacerItem())
            continue;
        return firstBox(next);
    }
    return nullptr;
}

QString labelName(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QChar(0xff1a)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Each label names the box it stands before (its buddy and the box's
// accessible name), so a screen reader says the label on the box.
void nameBoxes(QWidget* root)
{
    auto name = [](QWidget* box, const QString& text) {
        const QString n = labelName(text);
        if (box->accessibleName().isEmpty() && !n.isEmpty())
            box->setAccessibleName(n);
    };
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QWidget* box = label->buddy() ? label->buddy() : boxAfter(label);
        if (!box)
            continue;
        label->setBuddy(box);
        name(box, label->text());
    }
    for (QCheckBox* check : root->findChildren<QCheckBox*>())
        if (QWidget* box = boxAfter(check))
            name(box, check->text());
    // A text area without a label is what the window shows: its caption.
    for (QWidget* area : root->findChildren<QWidget*>())
        if (qobject_cast<QPlainTextEdit*>(area) || qobject_cast<QTextEdit*>(area))
            name(area, root->windowTitle());
}

// Drop-down boxes as wide as their longest entry, also after a refill.
void fitLists(QWidget* root)
{
    for (QComboBox* box : root->findChildren<QComboBox*>())
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

}  // namespace

bool isBox(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
}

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
    // Before the layout sizes the window.
    if (visible && !isVisible()) {
        nameBoxes(this);
        fitLists(this);
    }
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

bool Window::leftGrid(QWidget* w, const QKeyEvent* k)
{
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (!ctrl || (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
        return false;
    if (w != QApplication::focusWidget() || w->window() != this)
        return false;
    QAbstractItemView* grid = nullptr;
    for (QWidget* p = w; p && p != this && !grid; p = p->parentWidget())
        grid = qobject_cast<QAbstractItemView*>(p);
    if (!grid)
        return false;
    // The editor loses the focus to its grid first: its text is committed
    // and it closes, as when the user clicks elsewhere.
    if (w != grid)
        grid->setFocus(Qt::OtherFocusReason);
    const bool back = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
    focusNextPrevChild(!back);
    return true;
}

bool Window::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (isEnter(k) && movesOnWithEnter(w)) {
            focusNextPrevChild(true);
            return true;
        }
        if (leftGrid(w, k))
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
