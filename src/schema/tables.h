#pragma once
// The shipped database as data: every table of the system with its columns,
// the lookup indexes and the rows a fresh catalog already holds.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace schema {

enum class Type {
    Text,      // Unicode text; width is metadata for windows only
    Text8,     // 8-bit (GBK) text in the original; stored like Text
    Int,       // whole number
    Float,     // quantities, prices, money (always double precision)
    Date,      // date only
    DateTime,  // date and time
    Bool,      // bit
    Blob       // pictures
};

struct Column {
    QString name;
    Type type = Type::Text;
    int width = 0;  // characters as the original declared them; 0 when none given
};

struct Index {
    QString columns;   // comma-separated column names
    bool unique = false;
    bool ordered = false;  // pages are read in the first column's order
};

struct Table {
    QString name;               // lower case, as created
    std::vector<Column> columns;
    std::vector<Index> indexes;
    const Column* column(const QString& name) const;  // case-insensitive
};

struct SeedRow {
    QString table;
    QStringList columns;
    QVariantList values;
};

// Every table of a fresh catalog, in a stable order.
const std::vector<Table>& tables();
// The table of that name (case-insensitive), or nullptr.
const Table* find(const QString& name);
// The name every catalog gives the index, the statements that make it (only
// where no index of that name exists), and whether the catalog's index of
// that name is of the form made now.
QString indexName(const Table& table, const Index& index);
QStringList createIndexSql(db::Connection& c, const Table& table, const Index& index);
bool indexIsCurrent(db::Connection& c, const Table& table, const Index& index);
// The text columns of a table that its picker searches for "contains",
// answered from an index that the engine keeps in step; empty for a table
// without one.
QStringList searchColumns(const QString& table);
// Makes the search indexes that are missing.
void ensureSearchIndexes(db::Connection& c);
// Rows a fresh catalog holds (document kinds, code lists, settings rows ...).
const std::vector<SeedRow>& seedRows();

}  // namespace schema
