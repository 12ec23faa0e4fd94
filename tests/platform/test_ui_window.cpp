/*
 * Drives ui::Window dialogs through Qt events and checks the opening step, focus movement,
 * closing, automatic label names, scripted messages and popup menus. Probe is the shared test
 * window: its activate() hook lets a test act inside the opening step, and its counters show what
 * reached it. Where a test uses ScriptedMessages or ScriptedModals, it declares them ahead of its
 * windows, so they are in place before anything is shown and are destroyed after the windows. The
 * real modal loop test leaves ScriptedModals out on purpose, since it needs showModal to wait for
 * itself.
 */
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "support/fixture.h"
#include "support/modals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using testing_support::ScriptedMessages;
using testing_support::ScriptedModals;

namespace {

// A window with an edit line, a combo, a line that keeps Enter, and 确定.
class Probe : public ui::Window {
public:
    Probe()
    {
        setCaption(QStringLiteral("进仓单"));
        auto* l = new QVBoxLayout(this);
        // The controls are created without a parent; adding them to the layout makes them children
        // of the window, which then deletes them. The loop order is also the order in which Enter
        // is expected to move the focus: first, combo, keeps.
        for (QWidget* w : std::initializer_list<QWidget*>{first, combo, keeps, okButton})
            l->addWidget(w);
        ui::Window::keepEnter(keeps);
        connect(keeps, &QLineEdit::returnPressed, this, [this] { ++keepsEnter; });
        connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    }
    // Called from activate() when set, so a test can act in the middle of the opening step, for
    // example by closing the window there.
    std::function<void(Probe&)> onActivate;
    QLineEdit* first = new QLineEdit;
    ui::ComboBox* combo = new ui::ComboBox;
    QLineEdit* keeps = new QLineEdit;
    QPushButton* okButton = new QPushButton(QStringLiteral("确定"));
    // Counts returnPressed of the keeps line, proving that Enter reached the control and was not
    // turned into a focus move.
    int keepsEnter = 0;

protected:
    void activate() override
    {
        // Set again at each activation, so it must replace the earlier suffix: after two
        // activations the title still holds it once.
        setCaptionSuffix(QStringLiteral("--Zarvel进销存"));
        if (onActivate)
            onActivate(*this);
    }
};

// Sends the key synchronously, so its effects can be checked as soon as this returns. The release
// goes to the same target even when the press has moved the focus elsewhere.
void press(QWidget* target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

TEST(UiWindow, OpeningStepRunsOncePerShowingAndAgainAfterAPreviewWhenAsked)
{
    ScriptedMessages messages;
    ScriptedModals modals;
    Probe outer;
    // This step runs in place of the modal loop for the next Probe shown, which is outer. The
    // picker shown inside it has no step of its own and closes at once.
    modals.then<Probe>([&](Probe& w) {
        EXPECT_EQ(w.activations(), 1);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("进仓单--Zarvel进销存"));
        w.first->setText(QStringLiteral("typed"));
        ui::inform(QStringLiteral("这是第一张单"));
        Probe picker;
        ui::showModal(picker);
        EXPECT_EQ(picker.activations(), 1);
        w.previewClosed();
        EXPECT_EQ(w.activations(), 1) << "not asked to run again after a preview";
        w.setReactivateAfterPreview(true);
        w.previewClosed();
        EXPECT_EQ(w.activations(), 2);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("进仓单--Zarvel进销存")) << "the suffix does not pile up";
        EXPECT_EQ(w.first->text(), QStringLiteral("typed"));
        // The click reaches accept(), which is why the showModal below returns Accepted.
        w.okButton->click();
    });
    EXPECT_EQ(ui::showModal(outer), int(QDialog::Accepted));
    EXPECT_EQ(outer.activations(), 2);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("这是第一张单")});
    // Shown again: the opening step runs again; unscripted, it closes at once.
    EXPECT_EQ(ui::showModal(outer), int(QDialog::Rejected));
    // One activation from the first showing, one from the preview that asked for it, and one from
    // the second showing.
    EXPECT_EQ(outer.activations(), 3);
    EXPECT_EQ(modals.opened().size(), 3) << "the outer window twice and the picker inside it";
}

TEST(UiWindow, RealModalLoopReturnsWhenClosedByAButtonOrByItsOwnOpeningStep)
{
    ScriptedMessages messages;
    Probe w;
    // The zero timer cannot fire until an event loop runs, so the click arrives inside showModal
    // rather than before it.
    QTimer::singleShot(0, w.okButton, &QPushButton::click);
    EXPECT_EQ(ui::showModal(w), int(QDialog::Accepted));
    EXPECT_FALSE(w.isVisible());

    // An opening step that closes the window must not leave a loop waiting.
    Probe closesItself;
    closesItself.onActivate = [](Probe& p) { p.reject(); };
    EXPECT_EQ(ui::showModal(closesItself), int(QDialog::Rejected));
    EXPECT_EQ(closesItself.activations(), 1);
}

TEST(UiWindow, EnterMovesTheFocusOnUnlessTheControlKeepsIt)
{
    ScriptedMessages messages;
    Probe w;
    int accepted = 0;
    QObject::connect(&w, &QDialog::accepted, [&] { ++accepted; });
    w.show();
    // focusWidget() is null unless one of the application's windows is active. The ASSERT below
    // stops the test here, because the later steps start from the focus on first.
    QApplication::setActiveWindow(&w);
    w.first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.first);

    press(w.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.combo);
    // Key_Enter is the keypad key and Key_Return the main one; both must move the focus.
    press(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), w.keeps);
    press(w.keeps, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.keeps) << "keepEnter";
    EXPECT_EQ(w.keepsEnter, 1);
    EXPECT_EQ(accepted, 0) << "Enter pressed no default button";

    // Esc does nothing until a button is bound to it.
    press(w.keeps, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Bound to the accepting button so that the effect can be told apart: QDialog's own Escape
    // handling would reject and leave accepted at 0.
    w.bindEscape(w.okButton);
    press(w.keeps, Qt::Key_Escape);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST(UiWindow, QuitButtonRunsTheClosingStepOnce)
{
    struct Closing : ui::Window {
        int closed = 0;
        void closing() override { ++closed; }
    } w;
    // Declared after its parent, so it is destroyed first and detaches itself; in the other order
    // the window would try to delete an object on the stack.
    QPushButton quit(QStringLiteral("退出"), &w);
    w.bindQuit(&quit);
    w.show();
    quit.click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.closed, 1);
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
}

TEST(UiWindow, EachLabelNamesTheBoxItStandsBeforeAndListsShowTheirLongestEntry)
{
    ui::Window w;
    w.setCaption(QStringLiteral("说明"));
    auto* grid = new QGridLayout(&w);
    auto* number = new QLineEdit;
    auto* partner = new QLineEdit;
    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(partner);
    partnerRow->addWidget(new QPushButton(QStringLiteral("选择")));
    auto* store = new QComboBox;
    auto* below = new QLineEdit;
    auto* notes = new QPlainTextEdit;
    grid->addWidget(new QLabel(QStringLiteral("进仓单号：")), 0, 0);  // box to its right
    grid->addWidget(number, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("供货单位")), 1, 0);  // a box with its button
    grid->addLayout(partnerRow, 1, 1);
    grid->addWidget(new QCheckBox(QStringLiteral("仓库")), 2, 0);  // a filter's switch
    grid->addWidget(store, 2, 1);
    // The label sits at row 3, column 2 with no box to its right, so the box at row 4 in the same
    // column takes its name.
    grid->addWidget(new QLabel(QStringLiteral("备注:")), 3, 2);  // nothing to its right: below
    grid->addWidget(below, 4, 2);
    grid->addWidget(notes, 5, 0);  // the window's text area
    auto* operatorLabel = new QLabel(QStringLiteral("操作员："));
    grid->addWidget(operatorLabel, 6, 0);
    grid->addWidget(new QLabel(QStringLiteral("张三")), 6, 1);
    // Only a short entry is present at the first showing, so the width checked at the end must
    // come from the later refill.
    store->addItem(QStringLiteral("仓"));
    w.show();
    // The names come without the closing colon, whether full width as in 进仓单号： or plain as in 备注:.
    EXPECT_EQ(number->accessibleName(), QStringLiteral("进仓单号"));
    EXPECT_EQ(partner->accessibleName(), QStringLiteral("供货单位"));
    EXPECT_EQ(store->accessibleName(), QStringLiteral("仓库"));
    EXPECT_EQ(below->accessibleName(), QStringLiteral("备注"));
    EXPECT_EQ(notes->accessibleName(), QStringLiteral("说明"));
    EXPECT_EQ(operatorLabel->buddy(), nullptr) << "a label before another label names nothing";
    // findChild returns the first matching child, here the label added first, which stands before
    // number.
    EXPECT_EQ(w.findChild<QLabel*>()->buddy(), number);

    // Refilled after the window is up, a list still shows its longest entry.
    const QString longest = QStringLiteral("全部仓库汇总按商品代码排序");
    store->addItem(longest);
    // Lets any posted resize and layout events run before the width is measured.
    QApplication::processEvents();
    EXPECT_GE(store->width(), store->fontMetrics().horizontalAdvance(longest));
}

TEST(UiWindow, ScriptedMessagesRecordTextsAndAnswerAsTold)
{
    ScriptedMessages messages;
    // Queues one answer, which the first confirm uses up; the later confirm finds the script
    // empty.
    messages.answer(false);
    EXPECT_FALSE(ui::confirm(QStringLiteral("确定要退出菜单吗?")));
    ui::warn(QStringLiteral("本程序已经在运行，你不能再次运行本程序!"));
    EXPECT_TRUE(ui::confirm(QStringLiteral("再问"))) << "an empty script answers OK";
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Confirmation);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("操作提示"));
    EXPECT_EQ(messages.shown()[1].kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages.shown()[1].caption, QStringLiteral("警告!"));
    EXPECT_EQ(messages.last(), QStringLiteral("再问"));
}

TEST(UiWindow, PopupMenuChoiceTriggersTheItem)
{
    ScriptedModals modals;
    QPushButton button(QStringLiteral("打印"));
    QMenu menu;
    QString printed;
    // The text is captured by value because each action outlives the loop variable, while printed
    // is shared by reference.
    for (const QString& t : {QStringLiteral("打印(A4)"), QStringLiteral("打印(22X14)"), QStringLiteral("打印(22X9)")})
        QObject::connect(menu.addAction(t), &QAction::triggered, [&printed, t] { printed = t; });
    modals.chooseMenuItem(QStringLiteral("打印(22X14)"));
    QAction* chosen = ui::popupBelow(menu, &button);
    ASSERT_NE(chosen, nullptr);
    // The item's own slot filled this, so the choice triggered the action as well as being
    // returned.
    EXPECT_EQ(printed, QStringLiteral("打印(22X14)"));
    EXPECT_EQ(ui::popupBelow(menu, &button), nullptr) << "unscripted: nothing chosen";
    EXPECT_EQ(modals.menus().size(), 2);
}

}  // namespace
