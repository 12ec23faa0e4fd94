/*
 * Ties each query key to its window pointer. A key is the document's key with "_cx" added, the
 * same form storeQuery builds for the description of a query.
 */
#include "register_queries.h"

#include "bad_cx.h"
#include "check_cx.h"
#include "chg_cx.h"
#include "loan_cx.h"
#include "out_cx.h"
#include "turn_cx.h"

#include "shell/openers.h"

namespace warehouse {

void registerQueryWindows()
{
    openers::registerWindow(QStringLiteral("out_cx"), out_cxForm);
    openers::registerWindow(QStringLiteral("bad_cx"), bad_cxForm);
    openers::registerWindow(QStringLiteral("chg_cx"), chg_cxForm);
    openers::registerWindow(QStringLiteral("turn_cx"), turn_cxForm);
    openers::registerWindow(QStringLiteral("loan_cx"), loan_cxForm);
    openers::registerWindow(QStringLiteral("check_cx"), check_cxForm);
}

}  // namespace warehouse
