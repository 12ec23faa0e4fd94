/*
 * Enters the stock reports and the requisition journal; registerDocumentWindows calls it, so it
 * needs no call of its own. out_lszForm is found without a qualifier because this function shares
 * its namespace.
 */
#include "register_reports.h"

#include "kc_alarm.h"
#include "kc_money.h"
#include "kc_mx.h"
#include "kc_name.h"
#include "out_lsz.h"

#include "shell/openers.h"

namespace warehouse {

void registerReportWindows()
{
    openers::registerWindow(QStringLiteral("kc_name"), kc_nameForm);
    openers::registerWindow(QStringLiteral("kc_mx"), kc_mxForm);
    openers::registerWindow(QStringLiteral("kc_money"), kc_moneyForm);
    openers::registerWindow(QStringLiteral("kc_alarm"), kc_alarmForm);
    openers::registerWindow(QStringLiteral("out_lsz"), out_lszForm);
}

}  // namespace warehouse
