#include "dialect.h"

namespace db {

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

QString Dialect::addOrInsertSql(const QString& table, const QStringList& keyColumns, const QString& valueColumn)
{
    QStringList marks;
    for (int i = 0; i <= keyColumns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (%2) DO UPDATE SET %3 = %1.%3 + excluded.%3")
        .arg(table, keyColumns.join(QLatin1String(", ")), valueColumn, marks.join(QLatin1String(", ")));
}

}  // namespace db
