/*
 * Packs many rows into few SQL statements by building the placeholder text and a flat list of
 * bound values in the same order. insertRows() can fall back to single rows to find the refused
 * ones. updateNumbers() lets the error through, so the statements already run stay in force unless
 * the caller's transaction undoes them.
 */
#include "batch.h"

#include "connection.h"
#include "dialect.h"
#include "error.h"

#include <algorithm>

namespace db {

namespace {

// Bound values per statement: below the oldest SQLite limit (999).
constexpr int kValuesPerStatement = 900;

}  // namespace

QList<int> insertRows(Connection& c, const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    QList<int> refused;
    if (rows.isEmpty() || columns.isEmpty())
        return refused;
    // With 7 columns, 900 / 7 gives 128 rows and 896 values. The minimum of 1 keeps the loop
    // advancing when there are more than 900 columns.
    const int perStatement = std::max(1, kValuesPerStatement / int(columns.size()));
    const QString tuple = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                          QLatin1Char(')');
    const QString head = QStringLiteral("insert into %1(%2) values ").arg(table, columns.join(QLatin1Char(',')));
    for (int first = 0; first < rows.size(); first += perStatement) {
        const int n = std::min(perStatement, int(rows.size()) - first);
        QVariantList values;
        values.reserve(n * columns.size());
        for (int r = first; r < first + n; ++r)
            values += rows[r];
        try {
            c.exec(head + QStringList(n, tuple).join(QLatin1Char(',')), values);
        } catch (const Error&) {
            // On engines such as PostgreSQL a failed statement spoils the whole transaction, so
            // single retries inside it could not succeed.
            if (c.transactionDepth() > 0)
                throw;
            // Which rows the engine refuses: each alone.
            for (int r = first; r < first + n; ++r) {
                // Retrying relies on a refused statement having inserted none of its rows;
                // otherwise some would go in twice.
                try {
                    c.exec(head + tuple, rows[r]);
                } catch (const Error&) {
                    // r counts through the whole list, not within this statement.
                    refused << r;
                }
            }
        }
    }
    return refused;
}

void updateNumbers(Connection& c, const QString& table, const QStringList& columns,
                   const QList<std::pair<qint64, QVariantList>>& rows)
{
    if (rows.isEmpty() || columns.isEmpty())
        return;
    // Per row: its identity and value in each column's case, its identity in the list.
    const int perRow = int(columns.size()) * 2 + 1;
    // Three columns make 7 values a row, so again 128 rows to a statement.
    const int perStatement = std::max(1, kValuesPerStatement / perRow);
    const QString id = QLatin1String(kRowId);
    for (int first = 0; first < int(rows.size()); first += perStatement) {
        const int n = std::min(perStatement, int(rows.size()) - first);
        // A bound value alone has no type on every engine: the cast gives it one.
        const QString whens = QStringList(n, QStringLiteral("when ? then cast(? as float)")).join(QLatin1Char(' '));
        QStringList sets;
        QVariantList values;
        // Values must follow the placeholders: column by column, then the identities for the
        // where. Rows 5 and 8 with columns a and b bind 5, a5, 8, a8, 5, b5, 8, b8, 5, 8: ten
        // values, 5 a row.
        for (int col = 0; col < columns.size(); ++col) {
            sets << QStringLiteral("%1=case %2 %3 end").arg(columns[col], id, whens);
            // value() yields an empty QVariant when a row has fewer values than columns, where an
            // index would read out of range.
            for (int r = first; r < first + n; ++r)
                values << rows[r].first << rows[r].second.value(col);
        }
        // The where is essential: a case without a match gives NULL, which would wipe these
        // columns in the other rows.
        for (int r = first; r < first + n; ++r)
            values << rows[r].first;
        c.exec(QStringLiteral("update %1 set %2 where %3 in (%4)")
                   .arg(table, sets.join(QLatin1Char(',')), id, QStringList(n, QStringLiteral("?")).join(QLatin1Char(','))),
               values);
    }
}

}  // namespace db
