/*
 * Registers the shell's windows by name, gives the login its way to the main window and turns away
 * a second running copy.
 */
#include "startup.h"

#include "about_k7.h"
#include "explain.h"
#include "menu_k7.h"
#include "openers.h"
#include "remarks.h"
#include "secu_k7.h"

#include "platform/os/instance.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace shell {

void registerWindows()
{
    openers::registerWindow(QStringLiteral("about_k7"), About_k7Box);
    openers::registerWindow(QStringLiteral("explain"), explainBox);
    openers::registerWindow(QStringLiteral("remarks"), remarksForm);
    // Runs at login, not here, so secu_k7Form is read at that time. The menu lives just as long as
    // showModal runs.
    Tsecu_k7Form::setMainWindowOpener([] {
        Tmenu_k7Form menu;
        menu.setLoginWindow(secu_k7Form);
        ui::showModal(menu);
    });
}

bool refuseSecondCopy(const os::SingleInstance& guard)
{
    if (!guard.alreadyRunning())
        return false;
    ui::warn(QStringLiteral("本程序已经在运行，你不能再次运行本程序!"), QStringLiteral("警告!"));
    return true;
}

}  // namespace shell
