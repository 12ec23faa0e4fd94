#include "register_backup.h"

#include "backup_k7.h"
#include "restore_k7.h"
#include "unifier_window.h"

#include "shell/openers.h"

namespace maintenance {

void registerBackupWindows()
{
    openers::registerWindow(QStringLiteral("backup"), backup_k7Form);
    openers::registerWindow(QStringLiteral("restore"), restore_k7Form);
    // No menu item opens it here; the combine program shows it on its own.
    openers::registerWindow(QStringLiteral("unifier"), unifierForm);
}

}  // namespace maintenance
