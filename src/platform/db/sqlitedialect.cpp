#include "sqlitedialect.h"
#include <QDateTime>

#include "collation.h"
#include "connection.h"
#include "rawsql.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

QString SqliteDialect::typeSql(ColumnType type) const
{
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("TEXT COLLATE ") + QLatin1String(kTextCollation);
    case ColumnType::Int:
        return QStringLiteral("INTEGER");
    case ColumnType::Float:
        return QStringLiteral("REAL");
    // Declared with TEXT in the name for text affinity: dates stay ISO text.
    case ColumnType::Date:
        return QStringLiteral("DATE_TEXT");
    case ColumnType::DateTime:
        return QStringLiteral("DATETIME_TEXT");
    case ColumnType::Blob:
        return QStringLiteral("BLOB");
    }
    return {};
}

// AUTOINCREMENT: the identity of a deleted row is never given to a new one,
// so a window holding it can never reach a newcomer.
QString SqliteDialect::rowIdSql() const { return QStringLiteral("_rid INTEGER PRIMARY KEY AUTOINCREMENT"); }

QString SqliteDialect::emptyTableSql(const QString& table) const { return QStringLiteral("DELETE FROM ") + table; }

QString SqliteDialect::datePartSql(DatePart part, const QString& expr) const
{
    const char* f = part == DatePart::Year ? "%Y" : part == DatePart::Month ? "%m" : "%d";
    return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(f), expr);
}

bool SqliteDialect::tableExists(Connection& c, const QString& table) const
{
    return !columns(c, table).isEmpty();
}

QList<ColumnInfo> SqliteDialect::columns(Connection& c, const QString& table) const
{
    QSqlQuery q = raw::run(c.database(), QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    QList<ColumnInfo> out;
    while (q.next()) {
        const QString decl = q.value(2).toString().toUpper();
        ColumnType t = ColumnType::Text;
        if (decl.startsWith(QLatin1String("DATETIME")))
            t = ColumnType::DateTime;
        else if (decl.startsWith(QLatin1String("DATE")))
            t = ColumnType::Date;
        else if (decl.contains(QLatin1String("INT")))
            t = ColumnType::Int;
        else if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) ||
                 decl.contains(QLatin1String("DOUB")) || decl.contains(QLatin1String("NUM")) ||
                 decl.contains(QLatin1String("MONEY")) || decl.contains(QLatin1String("DEC")))
            t = ColumnType::Float;
        else if (decl.contains(QLatin1String("BLOB")))
            t = ColumnType::Blob;
        out << ColumnInfo{q.value(1).toString(), t};
    }
    return out;
}

void SqliteDialect::addColumn(Connection& c, const QString& table, const QString& column, ColumnType type) const
{
    raw::run(c.database(), QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, typeSql(type)));
    c.forgetColumns(table);
}

namespace {

// Rows of `table` that are distinct under the collation of catalogs made
// before and equal under ours in every one of `columns`: one line per group.
QStringList clashes(Connection& c, const QString& table, const QStringList& columns)
{
    QStringList shown, asBefore, known, grouped;
    for (const QString& column : columns) {
        const QString name = Dialect::quoteIdentifier(column);
        shown << name;
        // SQLite's own lower() folds ASCII case alone, as that collation.
        asBefore << QStringLiteral("lower(%1)").arg(name);
        known << name + QStringLiteral(" IS NOT NULL");
        grouped << name + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    }
    QStringList out;
    QSqlQuery q = raw::run(c.database(),
                           QStringLiteral("SELECT group_concat(shown__, ' / ') FROM (SELECT %1 AS shown__, %2 AS before__, * FROM %3 "
                                          "WHERE %4 ORDER BY _rid) GROUP BY %5 HAVING count(DISTINCT before__) > 1")
                               .arg(shown.join(QStringLiteral(" || ', ' || ")),
                                    asBefore.join(QStringLiteral(" || char(1) || ")), Dialect::quoteIdentifier(table),
                                    known.join(QStringLiteral(" AND ")), grouped.join(QStringLiteral(", "))));
    while (q.next())
        out << QStringLiteral("%1: %2").arg(table, q.value(0).toString());
    return out;
}

// The columns of every unique index of a table.
QList<QStringList> uniqueKeys(Connection& c, const QString& table)
{
    QStringList names;
    {
        QSqlQuery q = raw::run(c.database(), QStringLiteral("PRAGMA index_list(%1)").arg(Dialect::quoteIdentifier(table)));
        while (q.next())
            if (q.value(2).toInt() == 1)
                names << q.value(1).toString();
    }
    QList<QStringList> keys;
    for (const QString& name : names) {
        QStringList columns;
        QSqlQuery q = raw::run(c.database(), QStringLiteral("PRAGMA index_info(%1)").arg(Dialect::quoteIdentifier(name)));
        while (q.next())
            columns << q.value(2).toString();
        if (!columns.isEmpty() && !columns.contains(QString()))
            keys << columns;
    }
    return keys;
}

}  // namespace

QStringList SqliteDialect::remakeOlderTables(Connection& c, const QList<Key>& keys) const
{
    // A catalog made before gave a deleted last row's identity to the next
    // insert, and compared text folding ASCII case only.
    static const QRegularExpression rowId(QStringLiteral("\\b_rid\\s+INTEGER\\s+PRIMARY\\s+KEY\\b(?!\\s+AUTOINCREMENT)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression oldCollation(
        QStringLiteral("\\bCOLLATE\\s+(\"%1\"|'%1'|%1)(?![\\w$])").arg(QLatin1String(kAsciiTextCollation)),
        QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QString, QString>> older;
    {
        QSqlQuery q = raw::run(c.database(), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
        while (q.next()) {
            const QString sql = q.value(1).toString();
            if (sql.contains(rowId) || sql.contains(oldCollation))
                older << std::pair{q.value(0).toString(), sql};
        }
    }
    // Text compares anew only where no two rows of a key become one: a key
    // merged or refused would lose a row, so the operator decides first.
    QStringList stopping;
    for (const auto& [table, sql] : older) {
        if (!sql.contains(oldCollation))
            continue;
        QList<QStringList> tableKeys = uniqueKeys(c, table);
        for (const Key& key : keys)
            if (key.table.compare(table, Qt::CaseInsensitive) == 0 && !tableKeys.contains(key.columns))
                tableKeys << key.columns;
        for (const QStringList& columns : tableKeys) {
            const QList<ColumnInfo> present = this->columns(c, table);
            const bool complete = std::all_of(columns.begin(), columns.end(), [&](const QString& column) {
                return std::any_of(present.begin(), present.end(), [&](const ColumnInfo& info) {
                    return info.name.compare(column, Qt::CaseInsensitive) == 0;
                });
            });
            if (complete)
                stopping += clashes(c, table, columns);
        }
    }
    const bool foldAll = stopping.isEmpty();
    QStringList failed = stopping;
    for (const auto& [table, sql] : older) {
        const QString name = quoteIdentifier(table);
        const QString made = quoteIdentifier(table + QStringLiteral("__remade"));
        QString columns = sql.mid(sql.indexOf(QLatin1Char('(')));
        columns.replace(rowId, QStringLiteral("_rid INTEGER PRIMARY KEY AUTOINCREMENT"));
        if (foldAll)
            columns.replace(oldCollation, QStringLiteral("COLLATE ") + QLatin1String(kTextCollation));
        if (columns == sql.mid(sql.indexOf(QLatin1Char('('))))
            continue;
        try {
            Transaction tx(c);
            QStringList extras;  // indexes and triggers, dropped with the table
            QSqlQuery q = raw::run(c.database(),
                                   QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? "
                                                  "AND type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY type, name"),
                                   {table});
            while (q.next())
                extras << q.value(0).toString();
            q.finish();
            raw::run(c.database(), QStringLiteral("CREATE TABLE %1 %2").arg(made, columns));
            // The identities go over as they are; the sequence starts past
            // the highest of them.
            raw::run(c.database(), QStringLiteral("INSERT INTO %1 SELECT * FROM %2 ORDER BY _rid").arg(made, name));
            raw::run(c.database(), QStringLiteral("DROP TABLE %1").arg(name));
            raw::run(c.database(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(made, name));
            for (const QString& extra : extras)
                raw::run(c.database(), extra);
            tx.commit();
        } catch (const Error& e) {
            failed << QStringLiteral("%1: %2").arg(table, e.text());
        }
        c.forgetColumns(table);
    }
    return failed;
}

bool SqliteDialect::indexIsCurrent(Connection& c, const QString& name, const QList<bool>&, bool unique, bool) const
{
    // An older catalog's lookup index of the name of a key made unique since.
    if (!unique)
        return true;
    static const QRegularExpression uniqueIndex(QStringLiteral("^\\s*CREATE\\s+UNIQUE\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q = raw::run(c.database(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                           {name});
    return q.next() && q.value(0).toString().contains(uniqueIndex);
}

void SqliteDialect::createWorkTable(Connection& c, const QString& name, const QString& templ) const
{
    const QList<ColumnInfo> cols = columns(c, templ);
    if (cols.isEmpty())
        throw Error(QStringLiteral("no table %1").arg(templ));
    QList<ColumnInfo> own;
    QStringList names;
    for (const ColumnInfo& col : cols) {
        if (col.name.compare(QLatin1String(kRowId), Qt::CaseInsensitive) == 0)
            continue;
        own << col;
        names << col.name;
    }
    const QString target = quoteIdentifier(name);
    raw::run(c.database(), createTableSql(target, own).replace(0, 12, QStringLiteral("CREATE TEMP TABLE")));
    c.forgetColumns(name);
    const QString list = names.join(QLatin1String(", "));
    raw::run(c.database(), QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY _rid").arg(target, list, templ));
}

void SqliteDialect::backup(Connection& c, const QString& file) const
{
    QFile::remove(file);
    raw::run(c.database(), QStringLiteral("VACUUM INTO ?"), {file});
    // On the disk before anyone takes it for whole.
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        throw Error(QStringLiteral("无法写入备份文件 ") + QDir::toNativeSeparators(file));
}

namespace {

// The ordinary tables of the file, without SQLite's own and the tables a
// virtual table (the search index) keeps for itself.
QStringList programTables(const QSqlDatabase& d)
{
    QStringList tables, virtuals;
    QSqlQuery q = raw::run(d, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (q.next()) {
        if (q.value(1).toString().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            virtuals << q.value(0).toString() + QLatin1Char('_');
        else
            tables << q.value(0).toString();
    }
    if (q.lastError().isValid())
        throw Error(q.lastError().text());
    tables.removeIf([&](const QString& t) {
        return std::any_of(virtuals.begin(), virtuals.end(), [&](const QString& v) { return t.startsWith(v); });
    });
    return tables;
}

// The file's own check of every page and index, then every row of every
// table read: a page whose damage the check cannot see still fails the
// reading of its rows.
void checkWholeFile(const QSqlDatabase& d)
{
    {
        QSqlQuery q = raw::run(d, QStringLiteral("PRAGMA integrity_check"));
        QStringList faults;
        while (q.next())
            faults << q.value(0).toString();
        if (q.lastError().isValid())
            throw Error(q.lastError().text());
        if (faults != QStringList{QStringLiteral("ok")})
            throw Error(faults.mid(0, 3).join(QLatin1Char('\n')));
    }
    for (const QString& table : programTables(d)) {
        QSqlQuery q = raw::run(d, QStringLiteral("SELECT * FROM ") + Dialect::quoteIdentifier(table));
        Dialect::readToEnd(q, table);
    }
}

// A copy that is its owner's alone from its first byte, whatever the mode
// of the file it comes from (one copied from another machine is often
// readable by all).
void copyPrivate(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    QFile::remove(to);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
              out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        ok = !block.isEmpty() && out.write(block) == block.size();
    }
    ok = ok && in.error() == QFileDevice::NoError && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        QFile::remove(to);
        throw Error(QStringLiteral("无法复制文件 ") + QDir::toNativeSeparators(from));
    }
}

}  // namespace

void SqliteDialect::checkBackup(const Connection&, const QString& file) const
{
    const QString name = QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(file);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!d.open())
            throw Error(d.lastError().text());
        installSqliteCollation(d);
        checkWholeFile(d);
        d.close();
    } catch (...) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    QSqlDatabase::removeDatabase(name);
}

void SqliteDialect::restore(Connection& c, const QString& file) const
{
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("no backup file %1").arg(file));
    const QString target = c.catalogFile(c.catalog());
    const QString part = target + QStringLiteral(".restore");
    copyPrivate(file, part);
    try {
        checkBackup(c, part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    c.disconnect();
    // The old file's journal must not be played back into the new one.
    QFile::remove(target + QStringLiteral("-journal"));
    // One rename: the copy is whole and checked before it takes the name.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        c.connect();
        throw Error(QStringLiteral("cannot replace %1").arg(target));
    }
    c.connect();
}

QStringList SqliteDialect::tableNames(Connection& c) const
{
    c.ensureConnected();
    return programTables(c.database());
}

void SqliteDialect::readWhole(Connection& c) const
{
    c.ensureConnected();
    checkWholeFile(c.database());
}

QString SqliteDialect::caseSensitiveEqualsSql(const QString& column) const
{
    return column + QStringLiteral(" = ? COLLATE BINARY");
}

// The column's own collation is the order, and compares fast enough.
QString SqliteDialect::textOrderSql(const QString& column) const { return column; }

std::pair<QString, QVariant> SqliteDialect::startsWith(const QString& column, const QString& text,
                                                      bool caseInsensitive) const
{
    // LIKE ignores ASCII case only: both sides upper-cased fold every letter.
    // instr compares bytes.
    if (caseInsensitive)
        return {QStringLiteral("upper(%1) LIKE ? ESCAPE '\\'").arg(column), escapeLike(text.toUpper()) + QLatin1Char('%')};
    return {QStringLiteral("instr(%1, ?) = 1").arg(column), text};
}

QVariant SqliteDialect::normalize(const QVariant& value) const
{
    const QVariant v = Dialect::normalize(value);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        // Midnight is stored as the bare date, so equality with a date holds.
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return v;
    }
}

namespace {

QString searchTable(const QString& table) { return table + QStringLiteral("_search"); }

}  // namespace

void SqliteDialect::ensureSearchIndex(Connection& c, const QString& table, const QStringList& columns) const
{
    // An FTS5 trigram index of the texts as the search compares them: upper-
    // cased by our upper(), case kept. A text whose upper case holds the
    // typed text's holds its every trigram, whatever a letter's upper case
    // is (ß's SS, ﬁ's FI) or the tokenizer's own folding would make of it,
    // so the narrowing never drops a row the comparison keeps. The triggers
    // keep it in step inside the statement that changes a row.
    const QString fts = searchTable(table);
    const QString cols = columns.join(QStringLiteral(", "));
    QStringList fresh, old, all;
    for (const QString& column : columns) {
        fresh << QStringLiteral("upper(new.%1)").arg(column);
        old << QStringLiteral("upper(old.%1)").arg(column);
        all << QStringLiteral("upper(%1)").arg(column);
    }
    const QString add = QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.%3, %4);")
                            .arg(fts, cols, QLatin1String(kRowId), fresh.join(QStringLiteral(", ")));
    const QString remove = QStringLiteral("INSERT INTO %1(%1, rowid, %2) VALUES ('delete', old.%3, %4);")
                               .arg(fts, cols, QLatin1String(kRowId), old.join(QStringLiteral(", ")));
    const QStringList triggers{fts + QStringLiteral("_insert"), fts + QStringLiteral("_delete"),
                               fts + QStringLiteral("_update")};
    Transaction tx(c);
    // An index of catalogs made before read the texts as stored, folded by
    // the tokenizer: made anew.
    const QString made = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {fts})
                             .toString();
    const bool current = made.contains(QLatin1String("content=''")) && made.contains(QLatin1String("case_sensitive 1"));
    if (!made.isEmpty() && !current) {
        for (const QString& trigger : triggers)
            c.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger));
        c.exec(QStringLiteral("DROP TABLE %1").arg(fts));
    }
    // A table made anew loses its triggers: the index is then filled again
    // from the rows, as when it is first made.
    const bool inStep = current && c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' "
                                                           "AND tbl_name = ? AND name IN (?, ?, ?)"),
                                            {table, triggers[0], triggers[1], triggers[2]})
                                           .toInt() == 3;
    c.exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(%2, content='', "
                          "tokenize='trigram case_sensitive 1')")
               .arg(fts, cols));
    c.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN %3 END").arg(triggers[0], table, add));
    c.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN %3 END").arg(triggers[1], table, remove));
    c.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
               .arg(triggers[2], cols, table, remove, add));
    if (!inStep) {
        c.exec(QStringLiteral("INSERT INTO %1(%1) VALUES ('delete-all')").arg(fts));
        c.exec(QStringLiteral("INSERT INTO %1(rowid, %2) SELECT %3, %4 FROM %5")
                   .arg(fts, cols, QLatin1String(kRowId), all.join(QStringLiteral(", ")), table));
    }
    tx.commit();
}

std::pair<QString, QVariantList> SqliteDialect::containsAnySql(Connection& c, const QString& table,
                                                               const QStringList& columns, const QString& text) const
{
    const QString upper = text.toUpper();
    const QList<uint> chars = upper.toUcs4();
    std::pair<QString, QVariantList> compared = Dialect::containsAnySql(c, table, columns, text);
    // SQLite's LIKE folds a-z only. For a text whose every character is
    // ASCII or has no case (digits, Chinese) it finds the comparison's rows
    // without calling upper() on every text it reads, but for the rows
    // holding a letter whose upper case is ASCII or caseless (ß, ı, ﬁ):
    // those few are compared through upper().
    const bool asciiFoldIsEnough = std::all_of(chars.begin(), chars.end(), [](uint ch) {
        return ch < 0x80 || (QChar::toLower(char32_t(ch)) == ch && QChar::toUpper(char32_t(ch)) == ch);
    });
    if (asciiFoldIsEnough) {
        const QVariant pattern = compared.second.value(0);
        QStringList any;
        QVariantList values;
        for (const QString& column : columns) {
            any << QStringLiteral("%1 like ? escape '\\' or (folds_to_plain(%1) and upper(%1) like ? escape '\\')")
                       .arg(column);
            values << pattern << pattern;
        }
        compared = {any.join(QStringLiteral(" or ")), values};
    }
    // Three characters or more: the trigram index narrows the rows to a few
    // (a superset of the comparison's, see ensureSearchIndex), and the
    // comparison itself decides among them.
    if (chars.size() >= 3 && tableExists(c, searchTable(table))) {
        const QString phrase = QStringLiteral("{%1} : \"%2\"")
                                   .arg(columns.join(QLatin1Char(' ')), QString(upper).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        compared.second.prepend(phrase);
        return {QStringLiteral("%1 in (select rowid from %2 where %2 match ?) and (%3)")
                    .arg(QLatin1String(kRowId), searchTable(table), compared.first),
                compared.second};
    }
    return compared;
}

bool SqliteDialect::catalogExists(const Connection& c, const QString& catalog) const
{
    return QFile::exists(c.catalogFile(catalog));
}

void SqliteDialect::createCatalog(const Connection& c, const QString& catalog, bool empty) const
{
    auto fresh = c.sibling(catalog);
    fresh->setInitializeOnCreate(!empty);
    fresh->setCreateMissing(true);
    fresh->connect();  // a missing file is created (and initialized)
}

void SqliteDialect::replaceCatalog(const Connection& c, const QString& catalog, const QString& from) const
{
    const QString target = c.catalogFile(catalog);
    // One rename: the old file stays whole until the new one takes its name.
    if (std::rename(QFile::encodeName(c.catalogFile(from)).constData(), QFile::encodeName(target).constData()) != 0)
        throw Error(QStringLiteral("cannot replace the catalog file ") + target);
    QFile::remove(target + QStringLiteral("-journal"));
}

void SqliteDialect::dropCatalog(const Connection& c, const QString& catalog) const
{
    QFile::remove(c.catalogFile(catalog));
}

QStringList SqliteDialect::indexNames(Connection& c) const
{
    QStringList names;
    c.withRows(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'"), {},
               [&](QSqlQuery& q) {
                   while (q.next())
                       names << q.value(0).toString();
               });
    return names;
}

bool SqliteDialect::lostRace(const QString& nativeCode) const
{
    // SQLITE_BUSY, SQLITE_LOCKED: another connection kept the file past the
    // busy timeout.
    return nativeCode == QLatin1String("5") || nativeCode == QLatin1String("6");
}

}  // namespace db
