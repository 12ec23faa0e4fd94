/*
 * Links the keys of the query, journal, price and payment windows to their form variables. The
 * keys in_lsz and togf_cx are also the keys in those windows' own descriptions, so a renamed key
 * has to change in both places.
 */
#include "register_queries.h"

#include "buy1_cx.h"
#include "gfdm_price.h"
#include "in_cx.h"
#include "in_fk.h"
#include "in_fk_cx.h"
#include "in_lsz.h"
#include "togf_cx.h"

#include "shell/openers.h"

namespace purchasing {

void registerQueryWindows()
{
    openers::registerWindow(QStringLiteral("in_cx"), in_cxForm);
    openers::registerWindow(QStringLiteral("buy1_cx"), buy1_cxForm);
    openers::registerWindow(QStringLiteral("togf_cx"), togf_cxForm);
    openers::registerWindow(QStringLiteral("in_fk_cx"), in_fk_cxForm);
    openers::registerWindow(QStringLiteral("in_lsz"), in_lszForm);
    openers::registerWindow(QStringLiteral("gfdm_price"), gfdm_priceForm);
    openers::registerWindow(QStringLiteral("in_fk"), in_fkForm);
}

}  // namespace purchasing
