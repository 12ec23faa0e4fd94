#pragma once
// What every kind of stock document has moved, summed from the stored lines:
// one aggregate per (article, warehouse), shared by the stock detail report
// and the rebuild of the running stock, so both count the same lines.
#include <QString>
#include <QVariantList>
#include <vector>

namespace db {
class Connection;
}

namespace stockmoves {

// One movement column: the lines of `table` whose type1 is `type1` (every
// line when empty), at the warehouse in `storeColumn`, with the sign they
// give the stock.
struct Kind {
    QString column;       // column of the kc_mx template
    QString table;        // line table
    QString storeColumn;  // the warehouse the line moves
    QString type1;        // empty: all lines
    int sign;             // +1 adds to the stock, -1 takes from it
    // What each line counts, over the line's own columns: the weighed sale,
    // a sales line without a kind marker, comes in as its save added it.
    QString quantity = QStringLiteral("wz_num");
};

// In the order of the stock detail: stock-in first, then out, bad, turn,
// togf, toxf, show, chg in, chg out, loan out, loan in, check in, check out.
const std::vector<Kind>& kinds();

struct Statement {
    QString sql;
    QVariantList values;
};

// One select with the columns code1, store and one per kind (sum of wz_num,
// NULL where no line of that kind fed the pair), one row for every article
// and warehouse with at least one counted line. Transfers feed chg_in at
// in_store and chg_out at out_store.
Statement movementSql();

// One select with the columns code1, store and num: the balance of every
// article and warehouse with at least one counted line (the pairs of
// movementSql), each line's quantity signed and all of them summed in one
// pass; not yet rounded.
Statement balancesSql();

// The balance of a row of the aggregate (or of a kc_mx row): additions minus
// removals, NULL counting as 0, not yet rounded. `alias` qualifies the
// columns ("m" gives m.in1 ...).
QString balanceSql(const QString& alias = QString());

// Rounds a number column of every row to three decimals, ties to even (as
// helpers::round3), touching only the rows that change. Throws db::Error.
void round3Column(db::Connection& c, const QString& table, const QString& column);

}  // namespace stockmoves
