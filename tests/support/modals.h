#pragma once
// Scripts modal windows and pop-up menus: each modal window is shown (so its
// opening step runs), the next scripted action acts inside it, and when the
// action leaves it open it is closed as by its close box. Pop-up menus pick
// the next scripted item, or nothing.
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>
#include <deque>
#include <functional>

namespace testing_support {

class ScriptedModals {
public:
    using Action = std::function<void(QDialog&)>;

    ScriptedModals();
    ~ScriptedModals();
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    // The next modal window runs the action.
    void then(Action action) { actions_.push_back(std::move(action)); }
    // The same for a window of a known class; a window of another class
    // fails the test.
    template <class W>
    void then(std::function<void(W&)> action)
    {
        then([action = std::move(action)](QDialog& d) {
            W* w = dynamic_cast<W*>(&d);
            ASSERT_NE(w, nullptr) << "a " << d.metaObject()->className() << " opened";
            action(*w);
        });
    }
    // The next pop-up menu chooses the item with this text.
    void chooseMenuItem(const QString& text) { menuChoices_.push_back(text); }

    // Class names of the modal windows shown, in order.
    const QStringList& opened() const { return opened_; }
    // Titles of the pop-up menus' items, one list entry per menu shown.
    const QList<QStringList>& menus() const { return menus_; }

private:
    std::deque<Action> actions_;
    std::deque<QString> menuChoices_;
    QStringList opened_;
    QList<QStringList> menus_;
    ui::ModalHandler previous_;
    ui::MenuHandler previousMenu_;
};

}  // namespace testing_support
