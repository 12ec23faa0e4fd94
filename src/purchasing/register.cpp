/*
 * Links the key of each document window to its form variable and then calls registerQueryWindows,
 * so one call covers both groups.
 */
#include "register.h"

#include "buy1.h"
#include "in.h"
#include "in_gy.h"
#include "register_queries.h"
#include "togf.h"

#include "shell/openers.h"

namespace purchasing {

void registerWindows()
{
    openers::registerWindow(QStringLiteral("in"), inForm);
    openers::registerWindow(QStringLiteral("buy1"), buy1Form);
    openers::registerWindow(QStringLiteral("in_gy"), in_gyForm);
    openers::registerWindow(QStringLiteral("togf"), togfForm);
    registerQueryWindows();
}

}  // namespace purchasing
