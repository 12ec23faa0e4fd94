#pragma once
#include <QString>

namespace db {
class Connection;

namespace sqltext {

// Work-table names ("#T" and digits) written raw become quoted identifiers.
QString quoteWorkTables(const QString& sql);
// The table of a plain single-table select that reads rows in table order
// (no ORDER BY, grouping, aggregates, joins or DISTINCT), else empty.
QString plainSelectTable(const QString& sql);
// Every `LIKE ?` or `LIKE '…'` without an ESCAPE clause gets ESCAPE '', so
// that a backslash in the pattern is an ordinary character.
QString withLikeEscapeOff(const QString& sql);
// The statement as the engine runs it: work tables quoted and plain selects
// ordered by the hidden row identity.
QString prepare(const QString& sql, Connection& c);

}  // namespace sqltext
}  // namespace db
