/*
 * Takes over the modal and menu handlers for the object's lifetime, answering from queues filled
 * beforehand and logging what appeared. The destructor restores the previous handlers, so nested
 * instances must end in reverse order.
 */
#include "modals.h"

#include <QAction>
#include <QMenu>

namespace testing_support {

ScriptedModals::ScriptedModals()
{
    previous_ = ui::setModalHandler([this](QDialog& d) {
        opened_ << QString::fromLatin1(d.metaObject()->className());
        d.setResult(QDialog::Rejected);
        d.show();
        if (!actions_.empty()) {
            Action a = std::move(actions_.front());
            // Removed before it runs, so a dialog opened inside the action takes the next entry.
            actions_.pop_front();
            a(d);
        }
        // An action that accepted has already hidden the dialog, and its result stands.
        if (d.isVisible())
            d.reject();
        return d.result();
    });
    previousMenu_ = ui::setMenuHandler([this](QMenu& m) -> QAction* {
        QStringList items;
        for (QAction* a : m.actions())
            if (!a->isSeparator())
                items << a->text();
        menus_ << items;
        if (menuChoices_.empty())
            return nullptr;
        const QString want = menuChoices_.front();
        menuChoices_.pop_front();
        for (QAction* a : m.actions())
            if (a->text() == want)
                return a;
        ADD_FAILURE() << "no menu item " << want.toStdString();
        return nullptr;
    });
}

ScriptedModals::~ScriptedModals()
{
    ui::setModalHandler(std::move(previous_));
    ui::setMenuHandler(std::move(previousMenu_));
}

}  // namespace testing_support
