/*
 * Turns the table definitions into a database: createTables walks tables(), runs the SQL that the
 * connection's dialect produces for each table and its indexes, then inserts the seed rows and
 * adds the search index. The helpers translate definition types into database types and derive
 * index names, so that creating an index and checking it later agree on its name and text columns.
 * installCatalogInitializer registers createTables with the connection class.
 */
#include "catalog.h"

#include "tables.h"
#include "platform/db/connection.h"

namespace schema {

db::ColumnType columnType(Type t)
{
    switch (t) {
    case Type::Text:
    case Type::Text8:
        return db::ColumnType::Text;
    case Type::Int:
    case Type::Bool:
        return db::ColumnType::Int;
    case Type::Float:
        return db::ColumnType::Float;
    case Type::Date:
        return db::ColumnType::Date;
    case Type::DateTime:
        return db::ColumnType::DateTime;
    case Type::Blob:
        return db::ColumnType::Blob;
    }
    // Reached only by a value outside the enumeration.
    return db::ColumnType::Text;
}

// Table wzdm with the columns "name,shape" gives ix_wzdm_name_shape. The columns are copied first
// because replace changes its object in place and index is const.
QString indexName(const Table& table, const Index& index)
{
    return QStringLiteral("ix_%1_%2").arg(table.name, QString(index.columns).replace(QLatin1Char(','), QLatin1Char('_')));
}

namespace {

QList<bool> textColumns(const Table& table, const QStringList& columns)
{
    QList<bool> text;
    for (const QString& name : columns) {
        const Column* column = table.column(name);
        // A name the table does not have counts as not text.
        text << (column && columnType(column->type) == db::ColumnType::Text);
    }
    return text;
}

}  // namespace

QStringList createIndexSql(db::Connection& c, const Table& table, const Index& index)
{
    const QStringList columns = index.columns.split(QLatin1Char(','));
    return c.dialect().createIndexSql(indexName(table, index), table.name, columns, textColumns(table, columns),
                                      index.unique, index.ordered);
}

bool indexIsCurrent(db::Connection& c, const Table& table, const Index& index)
{
    const QStringList columns = index.columns.split(QLatin1Char(','));
    return c.dialect().indexIsCurrent(c, indexName(table, index), textColumns(table, columns), index.unique,
                                      index.ordered);
}

QStringList searchColumns(const QString& table)
{
    if (table.compare(QLatin1String("wzdm"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("shape"),
                QStringLiteral("short"), QStringLiteral("txm_code")};
    return {};
}

void ensureSearchIndexes(db::Connection& c)
{
    c.dialect().ensureSearchIndex(c, QStringLiteral("wzdm"), searchColumns(QStringLiteral("wzdm")));
}

void createTables(db::Connection& c)
{
    const db::Dialect& d = c.dialect();
    db::Transaction tx(c);
    for (const Table& t : tables()) {
        QList<db::ColumnInfo> cols;
        for (const Column& col : t.columns)
            cols << db::ColumnInfo{col.name, columnType(col.type)};
        c.exec(d.createTableSql(t.name, cols));
        for (const Index& ix : t.indexes)
            for (const QString& sql : createIndexSql(c, t, ix))
                c.exec(sql);
    }
    for (const SeedRow& r : seedRows()) {
        QStringList marks;
        for (int i = 0; i < r.columns.size(); ++i)
            marks << QStringLiteral("?");
        // There is one question mark per column, so values must hold as many entries as columns,
        // in the same order.
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, r.columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
               r.values);
    }
    // Comes after the loop because wzdm has to exist by then, and before commit so that it belongs
    // to the same transaction.
    ensureSearchIndexes(c);
    tx.commit();
    c.forgetColumns();
}

void installCatalogInitializer()
{
    db::Connection::setCatalogInitializer([](db::Connection& c) { createTables(c); });
}

}  // namespace schema
