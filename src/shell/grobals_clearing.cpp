// Clearing the database, and the check that the base lists hold data.
#include "grobals.h"
#include "grobals_sql.h"

#include "platform/ui/messages.h"

using namespace grobals_sql;

namespace {

// Documents, stock and derived tables, in the order they are emptied.
const QStringList& documentTables()
{
    // The list is built once, on the first call, and handed out by reference, so callers that
    // extend it must work on a copy.
    static const QStringList t{
        QStringLiteral("in_all"),      QStringLiteral("in_name"),     QStringLiteral("bad_all"),
        QStringLiteral("bad_name"),    QStringLiteral("out_all"),     QStringLiteral("out_name"),
        QStringLiteral("turn_all"),    QStringLiteral("turn_name"),   QStringLiteral("chg_all"),
        QStringLiteral("chg_name"),    QStringLiteral("loan_all"),    QStringLiteral("loan_name"),
        QStringLiteral("check_all"),   QStringLiteral("check_name"),  QStringLiteral("reshow_all"),
        QStringLiteral("reshow_name"), QStringLiteral("show_all"),    QStringLiteral("show_name"),
        QStringLiteral("in_fk"),       QStringLiteral("in_fktemp"),   QStringLiteral("in_fk1"),
        QStringLiteral("show_sk"),     QStringLiteral("show_sktemp"), QStringLiteral("show_sk1"),
        QStringLiteral("togf_name"),   QStringLiteral("togf_all"),    QStringLiteral("toxf_all"),
        QStringLiteral("toxf_name"),   QStringLiteral("un_fk"),       QStringLiteral("un_sk"),
        QStringLiteral("zj2_all"),     QStringLiteral("delete_mx"),   QStringLiteral("kc_name_all")};
    return t;
}

// Both clearing lists end with these four names, so a table added here is emptied by clear_db_all
// and by clear_db_all1 alike.
const QStringList& derivedTables()
{
    static const QStringList t{QStringLiteral("gfdm_total"), QStringLiteral("xfdm_total"),
                               QStringLiteral("attend_sc_all"), QStringLiteral("gz_scjj_all")};
    return t;
}

// Nine of the base lists come first, then the documents, the bom and detail tables, and the
// derived tables. The lists color, mycompany, sfk, rmb and base, which base_writed also tests, are
// not named here and so keep their rows through a full clearing.
QStringList everyTable()
{
    QStringList t{QStringLiteral("wzdml"),      QStringLiteral("wzdm"), QStringLiteral("gfdm"),
                  QStringLiteral("xfdm"),       QStringLiteral("department"), QStringLiteral("ck"),
                  QStringLiteral("region"),     QStringLiteral("units"), QStringLiteral("name")};
    t += documentTables();
    t += QStringList{QStringLiteral("bom"), QStringLiteral("bomtemp"), QStringLiteral("show_sk_mx"),
                     QStringLiteral("in_fk_mx")};
    t += derivedTables();
    return t;
}

// Leaves the base lists alone, and also bom, bomtemp, show_sk_mx and in_fk_mx, which stand in
// everyTable but not in documentTables.
QStringList documentsOnly()
{
    // A copy, so that the append below does not lengthen the shared static list.
    QStringList t = documentTables();
    t += derivedTables();
    return t;
}

// Empties the tables in order, all in one transaction; tables the catalog
// lacks are passed over. Throws db::Error (nothing is then emptied).
QStringList emptyTables(TgrobalsForm& g, const QStringList& tables)
{
    db::Connection& c = connection();
    QStringList passedOver;
    // An error thrown in the loop leaves this scope before commit is reached, which is what undoes
    // the tables already emptied.
    db::Transaction tx(c);
    for (const QString& table : tables) {
        // The name goes into the statement as text, so it is checked against the catalog first. A
        // missing table is reported back to the caller and does not stop the rest.
        if (!g.knownTable(table)) {
            passedOver << table;
            continue;
        }
        // The table component is closed before it is renamed. After the loop it is left closed and
        // set to the last table that was emptied.
        g.ADOTable2->close();
        g.ADOTable2->setTableName(table);
        g.deleteADOQuery->close();
        run(g.deleteADOQuery, c.dialect().emptyTableSql(table));
    }
    tx.commit();
    return passedOver;
}

// The question comes before any statement is run. A refusal returns the untouched result without a
// message; a failure shows one and returns with neither cleared nor passedOver set here.
TgrobalsForm::ClearResult clearAfterConfirmation(TgrobalsForm& g, const QStringList& tables)
{
    TgrobalsForm::ClearResult result;
    if (!ui::confirm(QStringLiteral("确定要全部清空服务器数据库吗，一旦清空所有服务器，数据都清除，无法恢复")))
        return result;
    try {
        result.passedOver = emptyTables(g, tables);
    } catch (const db::Error&) {
        // The failed statement's query is closed so that its next user does not find it half used.
        g.deleteADOQuery->close();
        ui::inform(QStringLiteral("数据库出错,恢复原来数据库"));
        return result;
    }
    // Reached after the commit, so cleared can be true while passedOver still names tables that
    // were skipped.
    result.cleared = true;
    ui::inform(QStringLiteral("已经清空数据库"));
    return result;
}

// The table name is plain Latin-1 and serves three uses in base_writed: the count, the error case
// and the key given to openListWindow. The message is UTF-8 and has to be decoded as such.
struct BaseList {
    const char* table;
    const char* message;
};

// Tested in this order; the rights key of each list window is its table's name.
const BaseList kBaseLists[] = {
    {"units", "计量单位未输入,请输入数据"},   {"color", "颜色资料未输入,请输入数据"},
    {"mycompany", "本单位资料未输入,请输入数据"}, {"department", "部门资料未输入,请输入数据"},
    {"region", "地区资料未输入,请输入数据"},  {"ck", "仓库资料未输入,请输入数据"},
    {"wzdml", "商品类别未输入,请输入数据"},   {"wzdm", "商品资料未输入,请输入数据"},
    {"gfdm", "供应商资料未输入,请输入数据"},  {"xfdm", "客户资料未输入,请输入数据"},
    {"name", "员工资料未输入,请输入数据"},    {"sfk", "收付款资料未输入,请输入数据"},
    {"rmb", "币种汇率未输入,请输入数据"},     {"base", "数据选择未输入,请输入数据"},
};

}  // namespace

TgrobalsForm::ClearResult TgrobalsForm::clear_db_all() { return clearAfterConfirmation(*this, everyTable()); }

TgrobalsForm::ClearResult TgrobalsForm::clear_db_all1() { return clearAfterConfirmation(*this, documentsOnly()); }

// Asks nothing and shows no message. True means both tables were found and emptied; if one is
// absent from the catalog the result is false, although the other has been emptied and committed.
bool TgrobalsForm::close_db_all()
{
    try {
        return emptyTables(*this, {QStringLiteral("attend_sc_all"), QStringLiteral("gz_scjj_all")}).isEmpty();
    } catch (const db::Error&) {
        deleteADOQuery->close();
        return false;
    }
}

// Goes on through the whole array after a gap is found, so the operator gets one message for each
// empty list in a single call.
bool TgrobalsForm::base_writed()
{
    bool allFilled = true;
    for (const BaseList& list : kBaseLists) {
        const QString table = QString::fromLatin1(list.table);
        bool empty = true;
        try {
            empty = connection().scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong() == 0;
        } catch (const db::Error&) {
            // A list that cannot be read counts as not filled in.
        }
        if (!empty)
            continue;
        // Stays false for this call even if the operator fills the list in the window opened
        // below, since the count is not read again. A caller that wants the new state calls once
        // more.
        allFilled = false;
        ui::inform(QString::fromUtf8(list.message));
        // The opener is optional. Without one the message is still shown and the list still counts
        // as empty.
        if (openListWindow)
            openListWindow(table);
    }
    return allFilled;
}
