/*
 * Ties the sales windows to string keys in the openers. Windows are opened by key alone, as the
 * order window does with xfdm_price, so a key changed here must change there too. The last call
 * adds the document windows.
 */
#include "register.h"
#include "register_documents.h"

#include "reshow_cx.h"
#include "show_cx.h"
#include "show_lsz.h"
#include "show_sk.h"
#include "show_sk_cx.h"
#include "toxf_cx.h"
#include "xfdm_price.h"

#include "shell/openers.h"

namespace sales {

void registerWindows()
{
    openers::registerWindow(QStringLiteral("show_cx"), show_cxForm);
    openers::registerWindow(QStringLiteral("show_sk_cx"), show_sk_cxForm);
    openers::registerWindow(QStringLiteral("toxf_cx"), toxf_cxForm);
    openers::registerWindow(QStringLiteral("reshow_cx"), reshow_cxForm);
    openers::registerWindow(QStringLiteral("show_lsz"), show_lszForm);
    openers::registerWindow(QStringLiteral("xfdm_price"), xfdm_priceForm);
    openers::registerWindow(QStringLiteral("show_sk"), show_skForm);
    registerDocumentWindows();
}

}  // namespace sales
