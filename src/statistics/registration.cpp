/*
 * Ties text keys to the statistics windows: registerWindows() gives the openers one key and one
 * factory per window class, and add() makes the factory. A new statistics window has to be entered
 * here, under a key of its own, to be reachable through the openers.
 */
#include "registration.h"

#include "account_mx.h"
#include "margin_xf1.h"
#include "margin_xf2.h"
#include "partner_mx.h"
#include "partner_total.h"
#include "tj_period.h"
#include "un_account.h"
#include "zj2_entry.h"
#include "zj2_query.h"

#include "shell/openers.h"

namespace statistics {
namespace {

template <class W>
void add(const char* key)
{
    // The factory captures nothing and builds a new, parentless W on each call. The caller owns it
    // through the pointer, so W must derive from QDialog and need no constructor arguments.
    openers::registerWindow(QString::fromLatin1(key), [] { return std::unique_ptr<QDialog>(new W); });
}

}  // namespace

void registerWindows()
{
    add<Ttj_in_dayForm>("tj_in_day");
    add<Ttj_in_monthForm>("tj_in_month");
    add<Ttj_in_yearForm>("tj_in_year");
    add<Ttj_show_dayForm>("tj_show_day");
    add<Ttj_show_monthForm>("tj_show_month");
    add<Ttj_show_yearForm>("tj_show_year");
    add<Ttj_out_dayForm>("tj_out_day");
    add<Ttj_out_monthForm>("tj_out_month");
    add<Ttj_out_yearForm>("tj_out_year");
    add<Tgfdm_mxForm>("gfdm_mx");
    add<Txfdm_mxForm>("xfdm_mx");
    add<Tgfdm_totalForm>("gfdm_total");
    add<Txfdm_totalForm>("xfdm_total");
    add<Tun_skForm>("un_sk");
    add<Tun_fkForm>("un_fk");
    add<Tshow_sk_mxForm>("show_sk_mx");
    add<Tin_fk_mxForm>("in_fk_mx");
    add<Tmargin_xf1Form>("margin_xf1");
    add<Tmargin_xf2Form>("margin_xf2");
    add<Tzj2_inForm>("zj2_in");
    add<Tzj2_outForm>("zj2_out");
    add<Tzj2_in_cxForm>("zj2_in_cx");
    add<Tzj2_out_cxForm>("zj2_out_cx");
}

}  // namespace statistics
