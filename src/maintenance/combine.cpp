#include "combine.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

#include <algorithm>

#include <QSet>
#include <QSqlQuery>

namespace maintenance {

const std::vector<std::vector<CombineTable>>& combineSteps()
{
    static const std::vector<std::vector<CombineTable>> steps{
        {{"wzdm", "code", nullptr}, {"wzdml", "code", nullptr}},
        {{"department", "department", nullptr}, {"region", "region", nullptr}},
        {{"ck", "storename", nullptr}, {"rmb", "name1", nullptr}},
        {{"name", "code", nullptr}, {"gfdm", "code", nullptr}},
        {{"xfdm", "code", nullptr}, {"sfk", "bank_name", nullptr}},
        {{"in_all", "code", "date1"}, {"in_name", "code", "date1"}},
        {{"bad_all", "code", "date1"}, {"bad_name", "code", "date1"}},
        {{"out_all", "code", "date1"}, {"out_name", "code", "date1"}},
        {{"turn_all", "code", "date1"}, {"turn_name", "code", "date1"}},
        {{"chg_all", "code", "date1"}, {"chg_name", "code", "date1"}},
        {{"loan_all", "code", "date1"}, {"loan_name", "code", "date1"}},
        {{"check_all", "code", "date1"}, {"check_name", "code", "date1"}},
        {{"reshow_all", "code", "date1"}, {"reshow_name", "code", "date1"}},
        {{"show_all", "code", "date1"}, {"show_name", "code", "date1"}},
        {{"in_fk", "code", "fk_date"}, {"show_sk", "code", "sk_date"}},
        {{"togf_name", "code", "date1"}, {"togf_all", "code", "date1"}},
        {{"toxf_all", "code", "date1"}, {"toxf_name", "code", "date1"}},
    };
    return steps;
}

namespace {

QStringList columnNames(db::Connection& c, const QString& table)
{
    QStringList names;
    for (const db::ColumnInfo& col : c.columns(table))
        names << col.name.toLower();
    return names;
}

// Why the table cannot be copied whole from `from` into `to`; empty when it
// can. Rows are copied by column name, so only the names must agree.
QString tableDifference(db::Connection& to, db::Connection& from, const QString& table)
{
    const QStringList there = columnNames(from, table);
    const QStringList here = columnNames(to, table);
    if (there.isEmpty())
        return QStringLiteral("%1: %2中没有此表").arg(table, from.catalog());
    if (here.isEmpty())
        return QStringLiteral("%1: %2中没有此表").arg(table, to.catalog());
    QStringList more, fewer;
    for (const QString& c : there)
        if (!here.contains(c))
            more << c;
    for (const QString& c : here)
        if (!there.contains(c))
            fewer << c;
    QStringList parts;
    if (!more.isEmpty())
        parts << QStringLiteral("多出列 %1").arg(more.join(QStringLiteral(", ")));
    if (!fewer.isEmpty())
        parts << QStringLiteral("缺少列 %1").arg(fewer.join(QStringLiteral(", ")));
    return parts.isEmpty() ? QString() : table + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}

}  // namespace

QStringList combineDifferences(db::Connection& to, db::Connection& from)
{
    QStringList differences;
    for (const std::vector<CombineTable>& step : combineSteps())
        for (const CombineTable& t : step) {
            const QString why = tableDifference(to, from, QString::fromLatin1(t.table));
            if (!why.isEmpty())
                differences << why;
        }
    return differences;
}

int combineTable(db::Connection& to, db::Connection& from, const CombineTable& t, const QDate& first,
                 const QDate& last)
{
    const QString table = QString::fromLatin1(t.table);
    const QString key = QString::fromLatin1(t.key);
    const QString why = tableDifference(to, from, table);
    if (!why.isEmpty())
        throw db::Error(why);
    const QStringList columns = columnNames(from, table);
    const int keyIndex = int(columns.indexOf(key));
    if (keyIndex < 0)
        throw db::Error(QStringLiteral("no column %1 in %2").arg(key, table));

    QString where = key + QStringLiteral(" is not null");
    QVariantList range;
    if (t.dateColumn) {
        // Whole days: from the first day's start to the end of the last.
        where += QStringLiteral(" and %1 >= ? and %1 < ?").arg(QString::fromLatin1(t.dateColumn));
        range << first << last.addDays(1);
    }
    const QString list = columns.join(QLatin1Char(','));
    const QString select = QStringLiteral("select %1 from %2 where %3").arg(list, table, where);

    // The keys this catalog lacks, decided before anything is copied, so that
    // every line of a missing document comes over.
    QSet<QString> missing;
    QSet<QString> seen;
    {
        QSqlQuery keys = from.run(QStringLiteral("select distinct %1 from %2 where %3").arg(key, table, where), range);
        while (keys.next()) {
            const QVariant k = keys.value(0);
            const QString text = k.toString();
            if (seen.contains(text))
                continue;
            seen.insert(text);
            if (!to.scalar(QStringLiteral("select 1 from %1 where %2 = ?").arg(table, key), {k}).isValid())
                missing.insert(text);
        }
    }
    if (missing.isEmpty())
        return 0;

    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into %1(%2) values(%3)").arg(table, list, marks.join(','));
    db::Transaction tx(to);
    int copied = 0;
    QSqlQuery rows = from.run(select + (from.hasRowId(table) ? QStringLiteral(" order by _rid") : QString()), range);
    while (rows.next()) {
        if (!missing.contains(rows.value(keyIndex).toString()))
            continue;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << to.coerce(table, columns.at(i), rows.value(i));
        to.exec(insert, values);
        ++copied;
    }
    tx.commit();
    return copied;
}

namespace {

// A step's tables under the numbering lock a document save takes, the
// header table first as the save takes it: a document being saved meanwhile
// is found stored or missing as a whole once it committed, never missing
// while its own rows are on the way.
void lockStep(db::Connection& to, const std::vector<CombineTable>& step)
{
    std::vector<CombineTable> ordered = step;
    std::stable_sort(ordered.begin(), ordered.end(), [](const CombineTable& a, const CombineTable& b) {
        return !QString::fromLatin1(a.table).endsWith(QLatin1String("_all")) &&
               QString::fromLatin1(b.table).endsWith(QLatin1String("_all"));
    });
    for (const CombineTable& t : ordered)
        to.dialect().lockForNumbering(to, QString::fromLatin1(t.table));
}

}  // namespace

CombineOutcome combineAll(db::Connection& to, db::Connection* from, const QDate& first, const QDate& last,
                          const std::function<void()>& stepDone)
{
    if (!from)
        return {Combined::NoSecondCatalog, {}};
    // Another release's catalog is refused before a row is copied.
    try {
        if (QStringList differences = combineDifferences(to, *from); !differences.isEmpty())
            return {Combined::Unlike, differences};
    } catch (const db::Error&) {
        return {Combined::Refused, {}};
    }
    // A run that lost a race with a workstation is run again whole.
    size_t stepsTold = 0;
    const auto attempt = [&]() {
        db::SaveUnit unit(to);
        size_t done = 0;
        try {
            for (const std::vector<CombineTable>& step : combineSteps()) {
                lockStep(to, step);
                for (const CombineTable& t : step)
                    combineTable(to, *from, t, first, last);
                if (++done > stepsTold) {
                    stepsTold = done;
                    stepDone();
                }
            }
        } catch (const db::Error&) {
            // Any table that fails takes back every table copied before it.
            unit.fail();
            return false;
        }
        return unit.commit();
    };
    bool combined = false;
    try {
        combined = db::retryRaces(to, attempt);
    } catch (const db::Error&) {
    }
    if (combined)
        return {Combined::Yes, {}};
    return {to.lostRace() ? Combined::Busy : Combined::Refused, {}};
}

}  // namespace maintenance
