#include "upgrade.h"

#include <QSet>

#include "tables.h"
#include "platform/db/connection.h"

#include <QDebug>
#include <QSqlQuery>

#include <initializer_list>

namespace schema {
namespace {

// Runs one step; a failure leaves the catalog as it was and is not reported.
template <typename Step>
void guarded(db::Connection& c, const QString& table, Step&& step)
{
    try {
        step();
    } catch (const db::Error&) {
        // The cached columns may no longer describe the table.
        c.forgetColumns(table);
    }
}

void addMissing(db::Connection& c, const QString& table, const QString& column, db::ColumnType type)
{
    guarded(c, table, [&] {
        if (c.hasColumn(table, column) || !c.dialect().tableExists(c, table))
            return;
        c.dialect().addColumn(c, table, column, type);
    });
}

// Step lists: one column on several tables, or several columns on one table.
using Names = std::initializer_list<const char*>;

void str(db::Connection& c, Names tables, const char* column, int width)
{
    for (const char* t : tables)
        addfield_str(c, QString::fromLatin1(t), QString::fromLatin1(column), width);
}

void flt(db::Connection& c, Names tables, Names columns)
{
    for (const char* t : tables)
        for (const char* col : columns)
            addfield_float(c, QString::fromLatin1(t), QString::fromLatin1(col), 8);
}

void widen(db::Connection& c, Names tables, const char* column, int width)
{
    for (const char* t : tables)
        chgfield_str(c, QString::fromLatin1(t), QString::fromLatin1(column), width);
}

// Tables an older catalog lacks, made as a copy of another with its rows:
// source, table.
struct Copy {
    const char* source;
    const char* table;
};
constexpr Copy kMarginCopy{"margin_xf", "margin_xf4"};
constexpr Copy kColorCopy{"code", "color"};
constexpr Copy kLimitedCopy{"temp", "function_limited"};
constexpr Copy kCopies[] = {kMarginCopy, kColorCopy, kLimitedCopy};

void copy(db::Connection& c, const Copy& what)
{
    tonewtable1(c, QString::fromLatin1(what.source), QString::fromLatin1(what.table));
}

bool hasColumns(db::Connection& c, const Table& t, const Index& ix)
{
    for (const QString& column : ix.columns.split(QLatin1Char(',')))
        if (!c.hasColumn(t.name, column.trimmed()))
            return false;
    return true;
}

// The running-stock routines add with ON CONFLICT (code1, store), which
// needs a unique index there; a statement that names the conflict target
// and touches no row fails exactly when there is none.
bool stockIsUnique(db::Connection& c)
{
    try {
        c.exec(QStringLiteral("INSERT INTO kc_name_all (code1, store, num) SELECT code1, store, num FROM kc_name_all "
                              "WHERE 1=0 ON CONFLICT (%1) DO NOTHING")
                   .arg(c.dialect().textKeySql({QStringLiteral("code1"), QStringLiteral("store")})));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void makeStockUnique(db::Connection& c, const Table& t, const Index& ix)
{
    if (stockIsUnique(c))
        return;
    if (!c.hasRowId(t.name)) {
        qWarning("kc_name_all has no row identity: duplicate stock rows are not merged");
        return;
    }
    // Rows with no article or warehouse never clash in a unique index.
    const QString keyed = QStringLiteral("code1 IS NOT NULL AND store IS NOT NULL");
    const QString firsts =
        QStringLiteral("SELECT min(_rid) FROM kc_name_all WHERE %1 GROUP BY code1, store").arg(keyed);
    db::Transaction tx(c);
    // An index of our name that is not unique would satisfy IF NOT EXISTS.
    c.exec(QStringLiteral("DROP INDEX IF EXISTS ") + indexName(t, ix));
    const int pairs = c.exec(
        QStringLiteral("UPDATE kc_name_all SET num = (SELECT sum(coalesce(k.num, 0)) FROM kc_name_all k "
                       "WHERE k.code1 = kc_name_all.code1 AND k.store = kc_name_all.store) "
                       "WHERE _rid IN (%1 HAVING count(*) > 1)")
            .arg(firsts));
    const int merged =
        c.exec(QStringLiteral("DELETE FROM kc_name_all WHERE %1 AND _rid NOT IN (%2)").arg(keyed, firsts));
    for (const QString& sql : createIndexSql(c, t, ix))
        c.exec(sql);
    tx.commit();
    if (merged > 0)
        qWarning("kc_name_all: %d duplicate stock rows merged into %d rows of one article and warehouse, "
                 "quantities summed",
                 merged, pairs);
    else
        qInfo("kc_name_all: unique index on (code1, store) created");
}

// Rows that a unique key over the index's columns would refuse, equal as
// the catalog compares text: one line per key, "table: row / row", as the
// rows that stop text comparing anew are named. Nothing is merged: which
// row keeps the key is the operator's to decide.
QStringList keyClashes(db::Connection& c, const Table& t, const Index& ix)
{
    const QStringList columns = ix.columns.split(QLatin1Char(','));
    const QString list = columns.join(QStringLiteral(", "));
    QStringList known;
    for (const QString& column : columns)
        known << column + QStringLiteral(" IS NOT NULL");
    QList<QVariantList> keys;
    {
        QSqlQuery q = c.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING count(*) > 1")
                                .arg(list, t.name, known.join(QStringLiteral(" AND "))));
        while (q.next()) {
            QVariantList key;
            for (int i = 0; i < columns.size(); ++i)
                key << q.value(i);
            keys << key;
        }
    }
    QStringList equal;
    for (const QString& column : columns)
        equal << column + QStringLiteral(" = ?");
    const QString order = c.hasRowId(t.name) ? QStringLiteral(" ORDER BY ") + QLatin1String(db::kRowId) : QString();
    QStringList out;
    for (const QVariantList& key : keys) {
        QStringList rows;
        QSqlQuery q = c.run(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(list, t.name, equal.join(QStringLiteral(" AND ")), order), key);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i)
                values << q.value(i).toString();
            rows << values.join(QStringLiteral(", "));
        }
        out << QStringLiteral("%1: %2").arg(t.name, rows.join(QStringLiteral(" / ")));
    }
    return out;
}

}  // namespace

QStringList addindexes(db::Connection& c)
{
    QStringList stopped;
    // Only what is missing: on PostgreSQL even CREATE INDEX IF NOT EXISTS
    // holds up the table's writers for a moment.
    QSet<QString> present;
    try {
        const QStringList names = c.dialect().indexNames(c);
        present = QSet<QString>(names.begin(), names.end());
    } catch (const db::Error&) {
    }
    for (const Table& t : tables()) {
        if (t.indexes.empty())
            continue;
        guarded(c, t.name, [&] {
            if (c.columns(t.name).isEmpty())
                return;
            for (const Index& ix : t.indexes) {
                if (!hasColumns(c, t, ix))
                    continue;
                const bool stockKey = ix.unique && t.name == QLatin1String("kc_name_all");
                // The stock index is checked for being unique, not by name;
                // another of an older form (one that refuses long texts) is
                // made anew.
                const bool here = present.contains(indexName(t, ix).toLower());
                if (here && !stockKey && indexIsCurrent(c, t, ix))
                    continue;
                guarded(c, t.name, [&] {
                    if (stockKey) {
                        makeStockUnique(c, t, ix);
                        return;
                    }
                    // The lookup index stays until the rows are told apart.
                    if (ix.unique) {
                        const QStringList clashes = keyClashes(c, t, ix);
                        stopped << clashes;
                        if (!clashes.isEmpty())
                            return;
                    }
                    db::Transaction tx(c);
                    if (here)
                        c.exec(QStringLiteral("DROP INDEX IF EXISTS ") + indexName(t, ix));
                    for (const QString& sql : createIndexSql(c, t, ix))
                        c.exec(sql);
                    tx.commit();
                });
            }
        });
    }
    // The article picker's contains-search index.
    guarded(c, QStringLiteral("wzdm"), [&] { ensureSearchIndexes(c); });
    return stopped;
}

QStringList rowIdentities(db::Connection& c)
{
    // Codes that name an article, partner or warehouse stay as distinct as
    // the unique keys.
    static const QList<db::Dialect::Key> keys{{QStringLiteral("wzdm"), {QStringLiteral("code")}},
                                              {QStringLiteral("gfdm"), {QStringLiteral("code")}},
                                              {QStringLiteral("xfdm"), {QStringLiteral("code")}},
                                              {QStringLiteral("ck"), {QStringLiteral("storename")}}};
    try {
        return c.dialect().remakeOlderTables(c, keys);
    } catch (const db::Error& e) {
        return {e.text()};
    }
}

void addfield_str(db::Connection& c, const QString& table, const QString& column, int /*width*/)
{
    addMissing(c, table, column, db::ColumnType::Text);
}

void addfield_float(db::Connection& c, const QString& table, const QString& column, int /*size*/)
{
    // The old single-precision real; ours is double like every number column.
    addMissing(c, table, column, db::ColumnType::Float);
}

void addfield_date(db::Connection& c, const QString& table, const QString& column)
{
    addMissing(c, table, column, db::ColumnType::Date);
}

void chgfield_str(db::Connection&, const QString&, const QString&, int)
{
    // Text columns have no width in the database, so there is nothing to
    // widen; the wider widths live in the table definitions for the windows.
}

void tonewtable1(db::Connection& c, const QString& source, const QString& table)
{
    guarded(c, table, [&] {
        const db::Dialect& d = c.dialect();
        if (d.tableExists(c, table))
            return;
        const QList<db::ColumnInfo> cols = c.columns(source);
        if (cols.isEmpty())
            return;  // no source, nothing to copy
        QStringList names;
        for (const db::ColumnInfo& col : cols)
            names << col.name;
        const QString list = names.join(QLatin1String(", "));
        const QString order = c.hasRowId(source) ? QStringLiteral(" ORDER BY ") + QLatin1String(db::kRowId) : QString();
        // Table and rows together, or neither: a half-made copy would never
        // be filled by a later run.
        db::Transaction tx(c);
        c.exec(d.createTableSql(table, cols));
        c.forgetColumns(table);
        c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3%4").arg(table, list, source, order));
        tx.commit();
    });
}

QStringList unknownParts(db::Connection& c)
{
    QStringList unknown;
    for (const QString& name : c.dialect().tableNames(c)) {
        const Table* table = find(name);
        if (!table) {
            unknown << name;
            continue;
        }
        for (const db::ColumnInfo& column : c.columns(name)) {
            bool known = table->column(column.name) != nullptr;
            for (const Copy& made : kCopies)
                if (!known && table->name == QLatin1String(made.table))
                    known = find(QString::fromLatin1(made.source))->column(column.name) != nullptr;
            if (!known)
                unknown << name + QLatin1Char('.') + column.name;
        }
    }
    return unknown;
}

QStringList addfield(db::Connection& c)
{
    try {
        c.ensureConnected();
    } catch (const db::Error&) {
        return {};  // every step would fail; the login handles the connection
    }
    // Another workstation may have changed the catalog since we last looked.
    c.forgetColumns();
    const QStringList unfinished = rowIdentities(c);

    str(c, {"mycompany", "gfdm", "xfdm"}, "bankname2", 30);
    str(c, {"mycompany", "gfdm", "xfdm"}, "bankcode2", 20);
    str(c, {"base", "base_sc"}, "gzjj_type", 10);
    str(c, {"base"}, "jh_status", 12);
    str(c, {"wzdm", "wzdmtemp"}, "hw_code", 12);
    str(c, {"wzdm"}, "unit2", 12);
    str(c, {"wzdm"}, "produce_ph", 16);
    flt(c, {"wzdm"}, {"tax_rate_show", "pf_show", "num2"});
    str(c, {"show1"}, "n_code", 4);
    str(c, {"show1"}, "txm_code", 16);
    str(c, {"show1"}, "a2", 8);
    flt(c, {"chg_name"}, {"jg_money"});
    str(c, {"chg_name"}, "jd_status", 12);
    flt(c, {"in_all", "in_alltemp"}, {"rate", "all_money", "wz_money"});
    str(c, {"in_all", "in_alltemp"}, "type1", 12);
    str(c, {"in_alltemp"}, "gfdm", 16);
    flt(c, {"in1"}, {"rate"});
    str(c, {"in1"}, "hw_code", 12);
    str(c, {"in1"}, "store", 20);
    str(c, {"in1"}, "n_code", 4);
    str(c, {"in1"}, "a2", 8);
    flt(c, {"gfdm_mx", "in_price"}, {"rate"});
    str(c, {"in_price"}, "code", 20);
    flt(c, {"check_all"}, {"wz_money"});
    flt(c, {"togf_all"}, {"rate", "all_money", "wz_money"});
    flt(c, {"togf1"}, {"rate"});
    str(c, {"togf1"}, "a2", 8);
    flt(c, {"in_name"}, {"all_money"});
    str(c, {"in_name"}, "buy1_code", 18);
    flt(c, {"show_name"}, {"wz_money"});
    str(c, {"show_name"}, "sk_department", 12);
    str(c, {"show_name"}, "reshow_code", 18);
    flt(c, {"show_alltemp"}, {"all_money"});
    str(c, {"show_alltemp"}, "xfdm", 16);
    str(c, {"show_alltemp"}, "type1", 12);
    str(c, {"show_alltemp"}, "reshow_code", 20);
    str(c, {"show_alltemp"}, "buy1_code", 20);
    flt(c, {"togf_name"}, {"all_money"});
    str(c, {"togf_name"}, "in_code", 18);
    flt(c, {"toxf_name"}, {"all_money"});
    str(c, {"toxf_name"}, "show_code", 18);
    flt(c, {"toxf_all"}, {"wz_money"});
    str(c, {"show_price"}, "code", 20);
    str(c, {"show_cx"}, "department", 20);
    str(c, {"show_all"}, "type1", 12);
    str(c, {"show_all"}, "buy1_code", 20);
    flt(c, {"out1", "out_all", "turn1", "turn_all"}, {"wz_price", "wz_money"});
    str(c, {"out1", "turn1"}, "a2", 8);
    str(c, {"in_lsz", "out_lsz", "turn_lsz", "show_lsz"}, "department", 18);
    str(c, {"in_lsz", "out_lsz", "turn_lsz", "show_lsz"}, "name1", 18);
    str(c, {"in_lsz", "out_lsz", "turn_lsz", "show_lsz"}, "explain", 200);
    str(c, {"show_lsz"}, "reshow_code", 18);
    str(c, {"show_lsz"}, "reshow_date1", 10);
    addfield_date(c, QStringLiteral("show_lsz"), QStringLiteral("reshow_date"));
    str(c, {"bad1"}, "code", 18);
    str(c, {"bad1", "buy1", "check1", "chg1", "loan1", "reshow1"}, "a2", 8);
    str(c, {"chg_cx", "chg_lsz"}, "jd_status", 12);
    str(c, {"tj_scjj", "gz_scjj_alltemp"}, "a1", 30);
    str(c, {"buy1_cx", "reshow_cx"}, "status", 12);

    widen(c, {"show_cx", "reshow_cx", "toxf_cx"}, "xfmc", 60);
    widen(c, {"in_cx", "buy1_cx", "togf_cx"}, "gfmc", 60);
    widen(c, {"show_lsz", "in_lsz", "out_lsz"}, "explain", 200);
    widen(c, {"show_sk_cx", "in_fk_cx", "bad1"}, "code", 18);
    widen(c, {"show_sk_cx"}, "show_code", 18);
    widen(c, {"in_fk_cx"}, "in_code", 18);

    // Each copy before the adds on the table it makes, so that a new copy
    // gets them in the same run.
    copy(c, kMarginCopy);
    str(c, {"margin_xf4", "margin_xf"}, "type", 34);
    copy(c, kColorCopy);
    str(c, {"color"}, "color", 12);
    copy(c, kLimitedCopy);
    str(c, {"function_limited"}, "function1", 18);
    str(c, {"function_limited"}, "yes1", 2);

    flt(c, {"kc_money"}, {"price1"});
    flt(c, {"show1", "show_all", "show_lsz", "reshow1", "reshow_all"}, {"tax_rate", "tax_money", "all_money"});
    flt(c, {"show_name"}, {"all_money"});
    str(c, {"show_name", "show_lsz"}, "fpdm", 12);
    str(c, {"show_name", "show_lsz"}, "fphm", 12);

    // Last, so that columns added above can carry their indexes.
    return unfinished + addindexes(c);
}

}  // namespace schema
