/*
 * Fills the openers registry with the maintenance windows, one text key per form. The keys backup,
 * restore and unifier are the same ones registerBackupWindows uses in its shorter list, so a
 * change to one of them belongs in both places.
 */
#include "register.h"

#include "chg_passw.h"
#include "chg_passw_all.h"
#include "clear_db_all.h"
#include "database_check.h"
#include "delete_code.h"
#include "delete_record.h"
#include "empowers.h"
#include "empowers1.h"
#include "function_limited.h"
#include "kc_name_all.h"
#include "backup_k7.h"
#include "restore_k7.h"
#include "unifier_window.h"

#include "shell/openers.h"

namespace maintenance {

// The form globals are handed over as they stand at the call. The texts kc_name_all, restore and
// unifier are also what those windows pass to openers::hasRight, so keep both spellings alike.
void registerWindows()
{
    openers::registerWindow(QStringLiteral("empowers"), EmpowersForm);
    openers::registerWindow(QStringLiteral("empower1"), empower1Form);
    openers::registerWindow(QStringLiteral("chg_passw"), chg_passwForm);
    openers::registerWindow(QStringLiteral("chg_passw_all"), chg_passw_allForm);
    openers::registerWindow(QStringLiteral("database_check"), database_checkForm);
    openers::registerWindow(QStringLiteral("function_limited"), function_limitedForm);
    openers::registerWindow(QStringLiteral("clear_db_all"), clear_db_allForm);
    openers::registerWindow(QStringLiteral("delete_code"), delete_codeForm);
    openers::registerWindow(QStringLiteral("delete_record"), delete_recordForm);
    openers::registerWindow(QStringLiteral("kc_name_all"), kc_name_allForm);
    openers::registerWindow(QStringLiteral("backup"), backup_k7Form);
    openers::registerWindow(QStringLiteral("restore"), restore_k7Form);
    // No menu item opens it here; the combine program shows it on its own.
    openers::registerWindow(QStringLiteral("unifier"), unifierForm);
}

}  // namespace maintenance
