/*
 * Enters the warehouse document windows into the openers registry under the key of their document,
 * then has the queries and reports entered too, so that this single call covers all three groups.
 */
#include "register_documents.h"

#include "bad.h"
#include "check.h"
#include "chg.h"
#include "loan.h"
#include "out.h"
#include "register_queries.h"
#include "register_reports.h"
#include "turn.h"

#include "shell/openers.h"

namespace warehouse {

void registerDocumentWindows()
{
    openers::registerWindow(QStringLiteral("out"), outform);
    openers::registerWindow(QStringLiteral("bad"), badForm);
    openers::registerWindow(QStringLiteral("chg"), chgform);
    openers::registerWindow(QStringLiteral("loan"), loanForm);
    openers::registerWindow(QStringLiteral("check"), checkForm);
    openers::registerWindow(QStringLiteral("turn"), turnform);
    registerQueryWindows();
    registerReportWindows();
}

}  // namespace warehouse
