#pragma once
// What the helper files share: name checks and statement running. Names
// reach SQL only after these checks; values only as bound parameters.
#include "grobals.h"

#include "platform/db/connection.h"
#include "platform/db/table.h"

#include <QVariantList>

namespace grobals_sql {

inline db::Connection& connection() { return *db::Connection::main(); }

// The table exists and has every column (plain identifiers only).
inline bool namesOk(const TgrobalsForm& g, const QString& table, const QStringList& columns = {})
{
    return columns.isEmpty() ? g.knownTable(table) : g.knownColumns(table, columns);
}

// A value converted for the column as the server converted quoted text.
inline QVariant bound(const QString& table, const QString& column, const QVariant& value)
{
    return connection().coerce(table, column, value);
}

// Runs one statement in the query and closes it again. Throws db::Error.
inline void run(db::Query* q, const QString& sql, const QVariantList& values = {})
{
    q->setSql(sql);
    q->setValues(values);
    q->exec();
    q->close();
}

// Opens rows in the query, on the first. Throws db::Error.
inline void open(db::Query* q, const QString& sql, const QVariantList& values = {})
{
    q->setSql(sql);
    q->setValues(values);
    q->open();
}

// Opens a list's component, or reads its rows again when it is open: another
// workstation may have stored rows since. A component whose row a window is
// editing is read as it stands. Throws db::Error.
inline void readAnew(db::Table& t)
{
    if (!t.active())
        t.open();
    else if (!t.editing())
        t.refresh();
}

}  // namespace grobals_sql
