#pragma once
// What differs between the two engines lives here, never at the call site.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

class QSqlQuery;

namespace db {

class Connection;

enum class Engine { Sqlite, Postgres };

enum class ColumnType { Text, Int, Float, Date, DateTime, Blob };

struct ColumnInfo {
    QString name;
    ColumnType type = ColumnType::Text;
};

enum class DatePart { Year, Month, Day };

// The hidden row identity every table carries; never shown.
inline constexpr const char* kRowId = "_rid";

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;

    // Column type in CREATE TABLE, with the case-insensitive pinyin collation
    // for text.
    virtual QString typeSql(ColumnType type) const = 0;
    // The hidden row identity column in CREATE TABLE.
    virtual QString rowIdSql() const = 0;
    // Empties a table.
    virtual QString emptyTableSql(const QString& table) const = 0;
    // An integer part of a date or date-time expression.
    virtual QString datePartSql(DatePart part, const QString& expr) const = 0;

    virtual bool tableExists(Connection& c, const QString& table) const = 0;
    // Names of the catalog's own indexes, in lower case.
    virtual QStringList indexNames(Connection& c) const = 0;
    // Columns of a table (work tables included) in their order, the hidden
    // row identity included; empty when there is no such table.
    virtual QList<ColumnInfo> columns(Connection& c, const QString& table) const = 0;
    virtual void addColumn(Connection& c, const QString& table, const QString& column, ColumnType type) const = 0;
    // Remakes the tables an older program made without what the current
    // definitions guarantee: a row identity never given to another row,
    // text compared without the case of any letter. Each table is remade in
    // one unit keeping its rows, identities, indexes and triggers. Text
    // comparisons change for all tables or none: not while rows of a unique
    // index or of one of `keys` (table, columns) would become equal, and
    // those rows are returned, one line each, "table: row / row"; a table
    // that cannot be remade stays as it was and is returned with the error.
    // Nothing to do where the engine always gave both.
    struct Key {
        QString table;
        QStringList columns;
    };
    virtual QStringList remakeOlderTables(Connection&, const QList<Key>& /*keys*/) const { return {}; }
    // A connection-private table with the columns and rows of the template.
    virtual void createWorkTable(Connection& c, const QString& name, const QString& templ) const = 0;
    // A complete copy of the connection's catalog in one file.
    virtual void backup(Connection& c, const QString& file) const = 0;
    // Reads a file that backup() wrote to its end without touching any
    // catalog; throws Error unless it is whole.
    virtual void checkBackup(const Connection& c, const QString& file) const = 0;
    // Replaces the connection's catalog with a backup made by backup(); the
    // connection is closed for it and open again afterwards. Throws Error
    // for a backup that cannot be read whole; the catalog is then in no
    // state to use (restore into a catalog of its own, then put it in place).
    virtual void restore(Connection& c, const QString& file) const = 0;
    // The catalog's tables, without those the engine keeps for itself
    // (its own, the search indexes').
    virtual QStringList tableNames(Connection& c) const = 0;
    // Reads every row of every table to its end; throws Error at the first
    // that cannot be read.
    virtual void readWhole(Connection& c) const;
    // Reads every value of every row the query gives; throws Error when the
    // rows end with an error instead of their end (`what` names them).
    static void readToEnd(QSqlQuery& q, const QString& what);

    // Statements that open, end and undo a transaction. Write transactions
    // on SQLite take the write lock at the start, so concurrent writers wait
    // their turn (busy timeout) instead of failing on the upgrade.
    virtual QString beginSql() const = 0;
    // Inside a write transaction: waits until no other connection is saving
    // into the table and keeps them out until this transaction ends, so a
    // test for a free number and the insert under it act as one.
    virtual void lockForNumbering(Connection& c, const QString& table) const = 0;
    // Appended to a select inside a write transaction: the rows it reads
    // stay as read until the transaction ends (other writers wait). Empty
    // where the write transaction already keeps every other writer out.
    virtual QString forUpdate() const = 0;
    // The same, for rows that must not go or change while others may read
    // and share them.
    virtual QString forShare() const = 0;
    // The engine's code of a failed statement tells that it lost a race
    // with another connection: run again, the same work may succeed.
    virtual bool lostRace(const QString& nativeCode) const = 0;
    // `column` compared with a bound value, case counting.
    virtual QString caseSensitiveEqualsSql(const QString& column) const = 0;
    // A sort key for a text column that orders exactly as the column does
    // (case ignored, pinyin order) and is cheap to compare in bulk.
    virtual QString textOrderSql(const QString& column) const = 0;
    // The ORDER BY terms that list rows in that order by walking the index
    // createIndexSql made `ordered` on the column, a page at a time.
    virtual QString textPageOrderSql(const QString& column) const { return textOrderSql(column); }
    // `column` from `low` on, up to `high` (itself taken when `highTaken`),
    // in the column's order: the condition and its bound values. The rows
    // are found by walking the index createIndexSql made `ordered` on it.
    virtual std::pair<QString, QVariantList> textRangeSql(const QString& column, const QVariant& low,
                                                          const QVariant& high, bool highTaken) const;
    // `column` starts with `text`: the condition and its one bound value.
    virtual std::pair<QString, QVariant> startsWith(const QString& column, const QString& text,
                                                    bool caseInsensitive) const = 0;
    // A LIKE pattern that matches the text literally (escape character '\').
    // Every LIKE built from a typed, picked or stored value goes through it
    // and names the escape: "like ? escape '\'".
    static QString escapeLike(const QString& text);
    // '%' + the text escaped + '%': the text anywhere, taken literally.
    static QString containsPattern(const QString& text);
    // The statement with every LIKE that names no escape character told to
    // take the backslash as an ordinary character.
    virtual QString plainLikes(const QString& sql) const { return sql; }
    // A value as this engine binds it; throws Error for one it must refuse.
    virtual QVariant normalize(const QVariant& value) const;

    // A contains-search index over text columns of a table, made when
    // missing. The engine keeps it in step inside every statement that
    // changes the table, so it lands or rolls back with the save unit.
    virtual void ensureSearchIndex(Connection& c, const QString& table, const QStringList& columns) const = 0;
    // Rows of the table where any of the columns contains the text in any
    // case, % and _ taken literally: the condition and its bound values.
    // The rows are exactly those of `upper(column) LIKE` the upper-cased
    // text; an index answers where it helps.
    virtual std::pair<QString, QVariantList> containsAnySql(Connection& c, const QString& table,
                                                            const QStringList& columns, const QString& text) const;
    // How many rows that condition finds, as a statement and its values
    // where the engine counts them cheaper than over the table; empty
    // where it does not.
    virtual std::pair<QString, QVariantList> containsAnyCountSql(Connection&, const QString&, const QStringList&,
                                                                 const QString&) const
    {
        return {};
    }

    // Catalogs on the server (or files) of a connection.
    virtual bool catalogExists(const Connection& c, const QString& catalog) const = 0;
    // A new catalog, filled by the catalog initializer unless `empty`.
    virtual void createCatalog(const Connection& c, const QString& catalog, bool empty = false) const = 0;
    virtual void dropCatalog(const Connection& c, const QString& catalog) const = 0;
    // Puts catalog `from` in the place of `catalog` (which may be missing),
    // ending every other session on it; on failure `catalog` is as it was.
    virtual void replaceCatalog(const Connection& c, const QString& catalog, const QString& from) const = 0;

    // Shared by both engines.
    QString equalsSql(const QString& column, bool caseInsensitive) const;
    QString createTableSql(const QString& table, const QList<ColumnInfo>& columns) const;
    // Adds `add` to `valueColumn` of the row with the keys (text columns of a
    // unique key made by createIndexSql), or inserts it: one statement.
    // Parameters: the key values, then the amount.
    QString addOrInsertSql(const QString& table, const QStringList& keyColumns, const QString& valueColumn) const;

    // The statements that make a lookup index, or a unique key, over columns
    // of a table where it is missing. `text` tells which columns hold text:
    // the index takes a row whatever the length of its texts, and a lookup
    // of a text column by equality finds its rows through it. `ordered`:
    // pages in the first column's order (textPageOrderSql) walk an index too.
    virtual QStringList createIndexSql(const QString& name, const QString& table, const QStringList& columns,
                                       const QList<bool>& text, bool unique, bool ordered) const;
    // The index of that name was made as createIndexSql makes it now (an
    // older catalog's may refuse long texts, or lack the ordered part).
    virtual bool indexIsCurrent(Connection&, const QString& /*name*/, const QList<bool>& /*text*/, bool /*unique*/,
                                bool /*ordered*/) const
    {
        return true;
    }
    // The unique key over text columns as an insert's conflict target names it.
    virtual QString textKeySql(const QStringList& columns) const { return columns.join(QStringLiteral(", ")); }
    static QString quoteIdentifier(const QString& name);
};

}  // namespace db
