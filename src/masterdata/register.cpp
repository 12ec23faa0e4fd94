/*
 * Hands the master-data form variables to the openers registry, each under a text key. For units,
 * region, wzdm, sfk and rmb the key equals the rightsKey the window states in its own constructor,
 * so a renamed key has to change in both places.
 */
#include "register.h"

#include "base.h"
#include "bom.h"
#include "ck.h"
#include "color.h"
#include "department.h"
#include "gfdm.h"
#include "mycompany.h"
#include "name.h"
#include "region.h"
#include "rmb.h"
#include "sfk.h"
#include "units.h"
#include "wzdm.h"
#include "wzdml.h"
#include "xfdm.h"

#include "shell/openers.h"

namespace masterdata {

// A new window needs its header included above and a line here. The variables are not spelled
// uniformly (Wzdmform, NameForm, BOMForm), while the keys are all lower case.
void registerWindows()
{
    openers::registerWindow(QStringLiteral("units"), unitsForm);
    openers::registerWindow(QStringLiteral("color"), colorForm);
    openers::registerWindow(QStringLiteral("region"), regionForm);
    openers::registerWindow(QStringLiteral("wzdml"), wzdmlForm);
    openers::registerWindow(QStringLiteral("wzdm"), Wzdmform);
    openers::registerWindow(QStringLiteral("gfdm"), gfdmForm);
    openers::registerWindow(QStringLiteral("xfdm"), xfdmForm);
    openers::registerWindow(QStringLiteral("name"), NameForm);
    openers::registerWindow(QStringLiteral("mycompany"), mycompanyForm);
    openers::registerWindow(QStringLiteral("department"), departmentForm);
    openers::registerWindow(QStringLiteral("ck"), ckForm);
    openers::registerWindow(QStringLiteral("sfk"), sfkForm);
    openers::registerWindow(QStringLiteral("rmb"), rmbForm);
    openers::registerWindow(QStringLiteral("base"), baseForm);
    openers::registerWindow(QStringLiteral("bom"), BOMForm);
}

}  // namespace masterdata
