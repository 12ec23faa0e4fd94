/*
 * Supplies the SQL and value rules that hold unless an engine's subclass overrides them. The
 * builders return text with `?` marks, some with the values to bind, whose order must match the
 * marks. They run nothing themselves; readWhole() does, passing each table's query to readToEnd()
 * so that a damaged row surfaces as an Error.
 */
#include "dialect.h"

#include "connection.h"
#include "error.h"
#include "number.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace db {

void Dialect::readWhole(Connection& c) const
{
    for (const QString& table : tableNames(c)) {
        QSqlQuery q = c.run(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table));
        readToEnd(q, table);
    }
}

void Dialect::readToEnd(QSqlQuery& q, const QString& what)
{
    const int columns = q.record().count();
    // next() returns false both at the end and on a failure, so the loop alone cannot tell them
    // apart.
    while (q.next())
        for (int i = 0; i < columns; ++i)
            q.value(i);
    // A row that cannot be read ends the reading with an error, not with
    // the end of the rows.
    if (q.lastError().isValid())
        throw Error(QStringLiteral("%1: %2").arg(what, q.lastError().text()));
}

// An inner quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString Dialect::quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString Dialect::createTableSql(const QString& table, const QList<ColumnInfo>& columns) const
{
    QStringList parts{rowIdSql()};
    for (const ColumnInfo& c : columns)
        parts << c.name + QLatin1Char(' ') + typeSql(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, parts.join(QLatin1String(", ")));
}

// For table t, keys a and b and value n, the conflict part sets n = COALESCE(t.n, 0) + excluded.n:
// a stored 5 and a bound 3 give 8, and a stored NULL counts as 0. The conflict target must match
// an existing unique key, which is why textKeySql() names it.
QString Dialect::addOrInsertSql(const QString& table, const QStringList& keyColumns, const QString& valueColumn) const
{
    QStringList marks;
    // Runs one past the keys, for the amount bound last.
    for (int i = 0; i <= keyColumns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (%5) DO UPDATE SET %3 = COALESCE(%1.%3, 0) + excluded.%3")
        .arg(table, keyColumns.join(QLatin1String(", ")), valueColumn, marks.join(QLatin1String(", ")),
             textKeySql(keyColumns));
}

std::pair<QString, QVariantList> Dialect::textRangeSql(const QString& column, const QVariant& low,
                                                      const QVariant& high, bool highTaken) const
{
    return {QStringLiteral("%1>=? and %1%2?").arg(column, highTaken ? QStringLiteral("<=") : QStringLiteral("<")),
            {low, high}};
}

// The existence test goes by name alone: an index of that name over other columns is left as it
// is.
QStringList Dialect::createIndexSql(const QString& name, const QString& table, const QStringList& columns,
                                    const QList<bool>&, bool unique, bool /*ordered*/) const
{
    // The engine's index on the column walks in the column's own order.
    return {QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name, table, columns.join(QLatin1Char(',')))};
}

QVariant Dialect::normalize(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.contains(QChar(0)))
            throw Error(QStringLiteral("a text holds a NUL character"));
        // Text reaches SQL as text, empty or not: a null string is ''.
        if (text.isNull())
            return QString(QLatin1String(""));
        return value;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Nothing out of bounds is stored, so nothing computed from a stored
        // number overflows.
        if (!numberFits(value.toDouble()))
            throw Error(QStringLiteral("'%1' is out of bounds for a number").arg(value.toDouble()));
        return value;
    // An invalid variant lands here too and stays a NULL.
    default:
        return value;
    }
}

// Each column has its own mark, so the pattern is repeated once per column: a_b over two columns
// binds %A\_B% twice. The terms are joined by "or" without parentheses, so a caller adding an
// "and" must wrap them.
std::pair<QString, QVariantList> Dialect::containsAnySql(Connection&, const QString&, const QStringList& columns,
                                                        const QString& text) const
{
    const QString pattern = containsPattern(text.toUpper());
    QStringList any;
    QVariantList values;
    for (const QString& column : columns) {
        any << QStringLiteral("upper(%1) like ? escape '\\'").arg(column);
        values << pattern;
    }
    return {any.join(QStringLiteral(" or ")), values};
}

QString Dialect::containsPattern(const QString& text)
{
    return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
}

QString Dialect::escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar ch : text) {
        // The backslash is escaped as well, or one in the text would take the character after it
        // as literal. 50% becomes 50\%.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

// Either way the condition has one mark, so the caller binds a single value.
QString Dialect::equalsSql(const QString& column, bool caseInsensitive) const
{
    // The catalog's text compares without case already.
    return caseInsensitive ? column + QStringLiteral(" = ?") : caseSensitiveEqualsSql(column);
}

}  // namespace db
