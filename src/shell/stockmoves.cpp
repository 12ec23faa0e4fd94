/*
 * Builds the SQL that turns stored document lines into stock movements and balances. One table of
 * kinds drives both aggregates: movementSql keeps a column per kind, while balancesSql folds the
 * signs in and sums once. balanceSql gives the matching expression for rows that already have the
 * columns, and round3Column tidies a stored number column afterwards. The statements are only
 * built here; the caller runs them with their values, which stand in the order of the
 * placeholders.
 */
#include "stockmoves.h"

#include "rounding.h"

#include "platform/db/connection.h"

#include <QStringList>

namespace stockmoves {

// The order of the entries is the order of the result columns. For a sales line the quantity and
// the sign work together: 5 without a marker counts as -5, and taking that away adds 5 to the
// stock, while 5 with a marker takes 5 away.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {QStringLiteral("in1"), QStringLiteral("in_all"), QStringLiteral("store"), QString(), +1},
        {QStringLiteral("out1"), QStringLiteral("out_all"), QStringLiteral("store"), QString(), -1},
        {QStringLiteral("bad1"), QStringLiteral("bad_all"), QStringLiteral("store"), QString(), -1},
        {QStringLiteral("turn1"), QStringLiteral("turn_all"), QStringLiteral("store"), QString(), +1},
        {QStringLiteral("togf"), QStringLiteral("togf_all"), QStringLiteral("store"), QString(), -1},
        {QStringLiteral("toxf"), QStringLiteral("toxf_all"), QStringLiteral("store"), QString(), +1},
        {QStringLiteral("show"), QStringLiteral("show_all"), QStringLiteral("store"), QString(), -1,
         QStringLiteral("case when coalesce(type1,'')='' then 0-wz_num else wz_num end")},
        {QStringLiteral("chg_in"), QStringLiteral("chg_all"), QStringLiteral("in_store"), QString(), +1},
        {QStringLiteral("chg_out"), QStringLiteral("chg_all"), QStringLiteral("out_store"), QString(), -1},
        {QStringLiteral("loan_out"), QStringLiteral("loan_all"), QStringLiteral("store"), QStringLiteral("借出"), -1},
        {QStringLiteral("loan_in"), QStringLiteral("loan_all"), QStringLiteral("store"), QStringLiteral("借入"), +1},
        {QStringLiteral("check_in"), QStringLiteral("check_all"), QStringLiteral("store"), QStringLiteral("盘赢"), +1},
        {QStringLiteral("check_out"), QStringLiteral("check_all"), QStringLiteral("store"), QStringLiteral("盘亏"), -1},
    };
    return all;
}

Statement movementSql()
{
    // Each line table is grouped on its own first, so the union that is
    // grouped again holds at most one row per kind, article and warehouse.
    Statement s;
    QStringList branches;
    QStringList outer;
    const auto& all = kinds();
    for (const Kind& k : all) {
        QStringList cols{QStringLiteral("wz_code as code1"), k.storeColumn + QStringLiteral(" as store")};
        // Each branch must have the same columns in the same order for the union, so the other
        // kinds are filled with a typed NULL. Comparing addresses works because both loops walk
        // the one static list.
        for (const Kind& other : all)
            cols << (&other == &k ? QStringLiteral("sum(%1)").arg(k.quantity)
                                  : QStringLiteral("cast(null as double precision)")) +
                        QStringLiteral(" as ") + other.column;
        QString branch = QStringLiteral("select %1 from %2").arg(cols.join(QStringLiteral(", ")), k.table);
        if (!k.type1.isEmpty()) {
            branch += QStringLiteral(" where type1=?");
            s.values << k.type1;
        }
        branch += QStringLiteral(" group by wz_code, ") + k.storeColumn;
        branches << branch;
    }
    // sum skips NULL and gives NULL when it meets nothing else, so a kind that never fed the pair
    // stays NULL instead of turning into 0.
    for (const Kind& k : all)
        outer << QStringLiteral("sum(%1) as %1").arg(k.column);
    s.sql = QStringLiteral("select code1, store, %1 from (%2) moves group by code1, store")
                .arg(outer.join(QStringLiteral(", ")), branches.join(QStringLiteral(" union all ")));
    return s;
}

Statement balancesSql()
{
    // One grouping over the signed lines instead of one per kind and a
    // second over their union: a pair's balance needs no column per kind.
    Statement s;
    QStringList branches;
    for (const Kind& k : kinds()) {
        // The sign is put in front of the quantity without brackets, so a quantity has to hold
        // together as one term, as a column or a case expression does.
        QString branch = QStringLiteral("select wz_code as code1, %1 as store, %2(%3) as q from %4")
                             .arg(k.storeColumn, k.sign < 0 ? QStringLiteral("0 - ") : QString(), k.quantity, k.table);
        if (!k.type1.isEmpty()) {
            branch += QStringLiteral(" where type1=?");
            s.values << k.type1;
        }
        branches << branch;
    }
    // A pair whose quantities are all NULL still gets a row, with a balance of 0.
    s.sql = QStringLiteral("select code1, store, coalesce(sum(q), 0) as num from (%1) moves group by code1, store")
                .arg(branches.join(QStringLiteral(" union all ")));
    return s;
}

QString balanceSql(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Additions and removals are summed apart, in the report's order, and
    // the removals taken from the additions once.
    QStringList in{QStringLiteral("in1"), QStringLiteral("loan_in"), QStringLiteral("turn1"),
                   QStringLiteral("chg_in"), QStringLiteral("toxf"), QStringLiteral("check_in")};
    QStringList out{QStringLiteral("show"), QStringLiteral("out1"), QStringLiteral("loan_out"),
                    QStringLiteral("togf"), QStringLiteral("bad1"), QStringLiteral("chg_out"),
                    QStringLiteral("check_out")};
    auto sum = [&prefix](const QStringList& cols) {
        QStringList terms;
        for (const QString& c : cols)
            terms << QStringLiteral("coalesce(%1%2,0)").arg(prefix, c);
        return QLatin1Char('(') + terms.join(QLatin1Char('+')) + QLatin1Char(')');
    };
    return QLatin1Char('(') + sum(in) + QLatin1Char('-') + sum(out) + QLatin1Char(')');
}

void round3Column(db::Connection& c, const QString& table, const QString& column)
{
    // The engines round ties away from zero; the program rounds them to
    // even. SQL only finds the rows that would change, C++ rounds them.
    const QString rid = QLatin1String(db::kRowId);
    // The rows are gathered first and updated after the reading has ended, so the table is not
    // changed under the open query. For example, 0.0625 is found because SQL makes it 0.063, and
    // it is stored as 0.062. A NULL fails the comparison and is left alone.
    QList<std::pair<qint64, double>> changes;
    c.withRows(QStringLiteral("select %1, %2 from %3 where %2 <> round(%2*1000)/1000").arg(rid, column, table), {},
               [&changes](QSqlQuery& q) {
                   while (q.next())
                       changes.append({q.value(0).toLongLong(), helpers::round3(q.value(1).toDouble())});
               });
    // Table, column and row id names go into the text because placeholders can stand only for
    // values.
    const QString update = QStringLiteral("update %1 set %2=? where %3=?").arg(table, column, rid);
    for (const auto& [row, value] : changes)
        c.exec(update, {value, row});
}

}  // namespace stockmoves
