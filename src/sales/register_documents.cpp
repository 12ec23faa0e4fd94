/*
 * Ties the five sales document windows to their keys in the openers. registerWindows calls this
 * last, so code that calls registerWindows need not call it as well.
 */
#include "register_documents.h"

#include "reshow.h"
#include "show.h"
#include "show_ls.h"
#include "show_xk.h"
#include "toxf.h"

#include "shell/openers.h"

namespace sales {

void registerDocumentWindows()
{
    openers::registerWindow(QStringLiteral("show"), showForm);
    openers::registerWindow(QStringLiteral("show_xk"), show_xkForm);
    openers::registerWindow(QStringLiteral("show_ls"), show_lsForm);
    openers::registerWindow(QStringLiteral("reshow"), reshowForm);
    openers::registerWindow(QStringLiteral("toxf"), toxfForm);
}

}  // namespace sales
