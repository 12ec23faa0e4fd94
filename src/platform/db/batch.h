#pragma once
// Many rows in a few statements: a document of thousands of lines costs
// tens of round trips to the server, not thousands.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace db {

class Connection;

// Inserts the rows (values in column order) in table order, a few hundred
// bound values to a statement. Outside a transaction a statement the engine
// refuses is tried again row by row: the indexes of the rows refused alone
// are returned, the others are in. Inside one the failure throws Error.
QList<int> insertRows(Connection& c, const QString& table, const QStringList& columns,
                      const QList<QVariantList>& rows);

// Writes numbers (or NULL) into the columns of the rows named by their row
// identity, many rows to a statement. Throws Error.
void updateNumbers(Connection& c, const QString& table, const QStringList& columns,
                   const QList<std::pair<qint64, QVariantList>>& rows);

}  // namespace db
