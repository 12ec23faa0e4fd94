/*
 * Decides whether the logged-in operator may use a window and runs it modally. A fixed table gives
 * the access class for a key, while a separate map, filled at run time through registerWindow,
 * holds the factories; a key can be in one and not in the other. The path is open, mayOpen, then
 * show: the access class picks the test, the test may count rows in empowers, and only then is a
 * factory called. The rights queries share dm1->ADOQuery1, so dm1 must exist before a test that
 * reaches the database.
 */
#include "openers.h"

#include "dm1.h"
#include "grobals.h"
#include "session.h"

#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QHash>

namespace openers {
namespace {

// The map lives inside a function so that it is constructed on first use. A registration that runs
// during static initialization of another source file therefore finds it ready, whatever the
// initialization order.
QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> f;
    return f;
}

}  // namespace

// Built on the first call and constant from then on, so the references and the WindowInfo pointers
// that find returns stay valid for the rest of the run. A key belongs here once: find stops at the
// first match, and a second entry would have no effect.
const std::vector<WindowInfo>& windows()
{
    // In menu order; the panel-only and help windows among them.
    static const std::vector<WindowInfo> table = {
        {"units", "TunitsForm", Access::QueryOrEntry, nullptr},
        {"mycompany", "TmycompanyForm", Access::QueryOrEntry, nullptr},
        {"department", "TdepartmentForm", Access::QueryOrEntry, nullptr},
        {"color", "TcolorForm", Access::QueryOrEntry, nullptr},
        {"region", "TregionForm", Access::QueryOrEntry, nullptr},
        {"ck", "TckForm", Access::QueryOrEntry, nullptr},
        {"wzdml", "TwzdmlForm", Access::QueryOrEntry, nullptr},
        {"wzdm", "TWzdmform", Access::QueryOrEntry, nullptr},
        {"gfdm", "TgfdmForm", Access::QueryOrEntry, nullptr},
        {"xfdm", "TxfdmForm", Access::QueryOrEntry, nullptr},
        {"name", "TNameForm", Access::QueryOrEntry, nullptr},
        {"sfk", "TsfkForm", Access::QueryOrEntry, nullptr},
        {"rmb", "TrmbForm", Access::QueryOrEntry, nullptr},
        {"base", "TbaseForm", Access::QueryOrEntry, nullptr},
        {"bom", "TBOMForm", Access::QueryOrEntry, nullptr},
        {"buy1", "Tbuy1Form", Access::QueryOrEntry, nullptr},
        {"buy1_cx", "Tbuy1_cxForm", Access::QueryOrEntry, nullptr},
        {"in", "TinForm", Access::QueryOrEntry, nullptr},
        {"in_gy", "Tin_gyForm", Access::QueryOrEntry, nullptr},
        {"in_cx", "Tin_cxForm", Access::QueryOrEntry, nullptr},
        {"in_fk", "Tin_fkForm", Access::QueryOrEntry, nullptr},
        {"in_fk_cx", "Tin_fk_cxForm", Access::QueryOrEntry, nullptr},
        {"togf", "TtogfForm", Access::QueryOrEntry, nullptr},
        {"togf_cx", "Ttogf_cxForm", Access::QueryOrEntry, nullptr},
        {"in_lsz", "Tin_lszForm", Access::QueryOrEntry, nullptr},
        {"gfdm_price", "Tgfdm_priceForm", Access::QueryOrEntry, nullptr},
        {"bad", "TbadForm", Access::QueryOrEntry, nullptr},
        {"bad_cx", "Tbad_cxForm", Access::QueryOrEntry, nullptr},
        {"out", "Toutform", Access::QueryOrEntry, nullptr},
        {"out_cx", "Tout_cxForm", Access::QueryOrEntry, nullptr},
        {"chg", "Tchgform", Access::QueryOrEntry, nullptr},
        {"chg_cx", "Tchg_cxForm", Access::QueryOrEntry, nullptr},
        {"turn", "Tturnform", Access::QueryOrEntry, nullptr},
        {"turn_cx", "Tturn_cxForm", Access::QueryOrEntry, nullptr},
        {"loan", "TloanForm", Access::QueryOrEntry, nullptr},
        {"loan_cx", "Tloan_cxForm", Access::QueryOrEntry, nullptr},
        {"reshow", "TreshowForm", Access::QueryOrEntry, nullptr},
        {"reshow_cx", "Treshow_cxForm", Access::QueryOrEntry, nullptr},
        {"show", "TshowForm", Access::QueryOrEntry, nullptr},
        {"show_cx", "Tshow_cxForm", Access::QueryOrEntry, nullptr},
        {"show_sk", "Tshow_skForm", Access::QueryOrEntry, nullptr},
        {"show_sk_cx", "Tshow_sk_cxForm", Access::QueryOrEntry, nullptr},
        {"toxf", "TtoxfForm", Access::QueryOrEntry, nullptr},
        {"toxf_cx", "Ttoxf_cxForm", Access::QueryOrEntry, nullptr},
        {"show_lsz", "Tshow_lszForm", Access::QueryOrEntry, nullptr},
        {"show_ls", "Tshow_lsForm", Access::QueryOrEntry, nullptr},
        {"show_xk", "Tshow_xkForm", Access::QueryOrEntry, nullptr},
        {"xfdm_price", "Txfdm_priceForm", Access::QueryOrEntry, nullptr},
        {"check", "TcheckForm", Access::QueryOrEntry, nullptr},
        {"check_cx", "Tcheck_cxForm", Access::QueryOrEntry, nullptr},
        {"kc_mx", "Tkc_mxForm", Access::QueryOrEntry, nullptr},
        {"kc_name", "Tkc_nameForm", Access::QueryOrEntry, nullptr},
        {"kc_money", "Tkc_moneyForm", Access::QueryOrEntry, nullptr},
        {"kc_alarm", "Tkc_alarmForm", Access::QueryOrEntry, nullptr},
        {"un_sk", "Tun_skForm", Access::QueryOrEntry, nullptr},
        {"show_sk_mx", "Tshow_sk_mxForm", Access::QueryOnly, nullptr},
        {"un_fk", "Tun_fkForm", Access::QueryOrEntry, nullptr},
        {"in_fk_mx", "Tin_fk_mxForm", Access::QueryOrEntry, nullptr},
        {"tj_show_year", "Ttj_show_yearForm", Access::QueryOrEntry, nullptr},
        {"tj_show_month", "Ttj_show_monthForm", Access::QueryOrEntry, nullptr},
        {"tj_show_day", "Ttj_show_dayForm", Access::QueryOrEntry, nullptr},
        {"margin_xf2", "Tmargin_xf2Form", Access::QueryOrEntry, nullptr},
        {"xfdm_mx", "Txfdm_mxForm", Access::QueryOrEntry, nullptr},
        {"margin_xf1", "Tmargin_xf1Form", Access::QueryOrEntry, nullptr},
        {"tj_in_year", "Ttj_in_yearForm", Access::QueryOrEntry, nullptr},
        {"tj_in_month", "Ttj_in_monthForm", Access::QueryOrEntry, nullptr},
        {"tj_in_day", "Ttj_in_dayForm", Access::QueryOrEntry, nullptr},
        {"gfdm_mx", "Tgfdm_mxForm", Access::QueryOrEntry, nullptr},
        {"tj_out_day", "Ttj_out_dayForm", Access::QueryOrEntry, nullptr},
        {"tj_out_month", "Ttj_out_monthForm", Access::QueryOrEntry, nullptr},
        {"tj_out_year", "Ttj_out_yearForm", Access::QueryOrEntry, nullptr},
        {"out_lsz", "Tout_lszForm", Access::QueryOnly, nullptr},
        {"gfdm_total", "Tgfdm_totalForm", Access::QueryOrEntry, nullptr},
        {"xfdm_total", "Txfdm_totalForm", Access::QueryOrEntry, nullptr},
        {"zj2_in", "Tzj2_inForm", Access::QueryOrEntry, nullptr},
        {"zj2_in_cx", "Tzj2_in_cxForm", Access::QueryOrEntry, nullptr},
        {"zj2_out", "Tzj2_outForm", Access::QueryOrEntry, nullptr},
        {"zj2_out_cx", "Tzj2_out_cxForm", Access::QueryOrEntry, nullptr},
        {"clear_db_all", "Tclear_db_allForm", Access::SuperUser, nullptr},
        {"chg_passw_all", "Tchg_passw_allForm", Access::SuperUser, nullptr},
        {"chg_passw", "Tchg_passwForm", Access::Everyone, nullptr},
        {"empowers", "TEmpowersForm", Access::SuperUser, "你无权修改授权权限"},
        {"empower1", "Tempower1Form", Access::SuperUser, nullptr},
        {"function_limited", "Tfunction_limitedForm", Access::SuperUser, nullptr},
        {"delete_code", "Tdelete_codeForm", Access::SuperUser, nullptr},
        {"delete_record", "Tdelete_recordForm", Access::QueryOrEntry, nullptr},
        {"database_check", "Tdatabase_checkForm", Access::QueryOrEntry, nullptr},
        {"backup", "Tbackup_k7Form", Access::QueryOrEntry, nullptr},
        {"restore", "Trestore_k7Form", Access::QueryOrEntry, nullptr},
        {"kc_name_all", "Tkc_name_allForm", Access::QueryOrEntry, nullptr},
        {"about_k7", "TAbout_k7Box", Access::Everyone, nullptr},
        {"explain", "TexplainBox", Access::Everyone, nullptr},
        {"remarks", "TremarksForm", Access::Everyone, nullptr},
    };
    return table;
}

// A linear, case-sensitive scan of the table. Null is an ordinary answer, since a window may be
// registered without being listed; callers have to handle it.
const WindowInfo* find(const QString& key)
{
    for (const WindowInfo& w : windows())
        if (key == QLatin1String(w.key))
            return &w;
    return nullptr;
}

// Registering a key a second time replaces the earlier factory.
void registerWindow(const QString& key, Factory factory) { factories().insert(key, std::move(factory)); }

// A key that is not registered is left alone without an error.
void unregisterWindow(const QString& key) { factories().remove(key); }

bool registered(const QString& key) { return factories().contains(key); }

QStringList registeredKeys()
{
    QStringList keys = factories().keys();
    // QHash returns its keys in no particular order, so sorting is what makes the result
    // repeatable.
    keys.sort();
    return keys;
}

// The super user is answered before any database access, so that operator keeps every right even
// when empowers cannot be read.
bool hasRight(const QString& key, const QString& level)
{
    if (session::isSuperUser())
        return true;
    try {
        db::Query* q = dm1->ADOQuery1;
        // The query object is shared, so whatever result it still holds is closed before its SQL
        // is replaced.
        q->close();
        // count(*) without grouping yields one row even when nothing matches, so field 0 can be
        // read without testing for an empty result.
        q->setSql(QStringLiteral("select count(*) from empowers where (name=?) and (menu2=?) and (empowers=?)"));
        // Bound by position: the order must follow the placeholders name, menu2, empowers.
        q->setValues({session::operatorName(), key, level});
        q->open();
        const int rows = q->field(0).asInt();
        q->close();
        // Two identical rows are as good as none.
        return rows == 1;
    } catch (const db::Error&) {
        ui::inform(QStringLiteral("数据库出错,恢复原来数据库"));
        // The form pointer may still be null, for instance when a right is tested before that form
        // exists; the message above is shown either way.
        if (grobalsForm)
            grobalsForm->error_db(QStringLiteral("empowers"));
        // A failed query refuses, so a database error never grants a right.
        return false;
    }
}

// The second query runs only when the first finds no right, so an operator with a query row costs
// one round trip.
bool hasEitherRight(const QString& key) { return hasRight(key, kQuery) || hasRight(key, kEntry); }

bool mayOpen(const QString& key)
{
    const WindowInfo* info = find(key);
    // A key missing from the table gets the QueryOrEntry test, so a window registered but not
    // listed still needs a row in empowers and is not open to everyone.
    switch (info ? info->access : Access::QueryOrEntry) {
    case Access::Everyone:
        return true;
    case Access::SuperUser:
        return session::isSuperUser();
    case Access::QueryOnly:
        // An entry row alone is not enough here: an operator with only "录入" for show_sk_mx is
        // refused, while the same row for check would open that window.
        return hasRight(key, kQuery);
    case Access::QueryOrEntry:
        break;
    }
    return hasEitherRight(key);
}

// The right is tested before the registration, so an operator without the right sees the refusal
// even for a window that is not available.
bool open(const QString& key)
{
    if (!mayOpen(key)) {
        const WindowInfo* info = find(key);
        // The table's own text wins where there is one: empowers has its own refusal, while a null
        // refusal or a key not in the table falls back to kRefused.
        ui::inform(info && info->refusal ? QString::fromUtf8(info->refusal) : kRefused);
        return false;
    }
    // Tested here although show copes with a missing factory, because show returns false silently
    // and the operator should be told why nothing opened.
    if (!registered(key)) {
        ui::inform(kNotAvailable);
        return false;
    }
    return show(key);
}

// Makes no access test, so a caller other than open takes on that decision itself.
bool show(const QString& key)
{
    // A copy: the window may register others while it runs.
    const Factory factory = factories().value(key);
    // value() gives an empty std::function for an unknown key, and calling one would throw
    // std::bad_function_call.
    if (!factory)
        return false;
    // The unique_ptr owns the dialog for this call only. It is destroyed on return, so no edits or
    // state carry over to the next opening.
    std::unique_ptr<QDialog> window = factory();
    if (!window)
        return false;
    ui::showModal(*window);
    window->hide();
    return true;
}

}  // namespace openers
