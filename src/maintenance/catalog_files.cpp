#include "catalog_files.h"

#include "platform/db/connection.h"
#include "schema/catalog.h"
#include "schema/tables.h"
#include "schema/upgrade.h"
#include "platform/os/files.h"
#include "shell/daybackup.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace maintenance {
namespace {

// Files created while it lives (the tools it starts included) are the
// owner's alone.
class OwnerOnlyFiles {
public:
    OwnerOnlyFiles() : previous_(::umask(077)) {}
    ~OwnerOnlyFiles() { ::umask(previous_); }

private:
    mode_t previous_;
};

// The backups of the embedded engine are its catalog files.
bool isEmbeddedBackup(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

// A backup refused for what it holds, not for how it reads.
class Refusal : public db::Error {
public:
    using db::Error::Error;
};

// A backup of a newer release would lose what this one does not know.
void refuseUnknownParts(db::Connection& c)
{
    const QStringList unknown = schema::unknownParts(c);
    if (!unknown.isEmpty())
        throw Refusal(QStringLiteral("备份文件含有本版本不认识的表或列,请用较新的版本恢复: ") +
                        unknown.join(QStringLiteral(", ")));
}

// The backup read whole, then checked to be of this system and release.
void checkRestored(db::Connection& c)
{
    c.dialect().readWhole(c);
    if (!isCatalogOfThisSystem(c))
        throw Refusal(QStringLiteral("不是本系统的数据备份文件"));
    refuseUnknownParts(c);
}

// A server catalog from a backup of the embedded engine (the shipped one):
// a fresh catalog of the shipped tables, filled with the backup's rows.
void loadEmbeddedBackup(const db::Connection& c, const QString& staging, const QString& file)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !os::writeLines(QDir(folder.path()).filePath(QStringLiteral("ip.txt")), {QStringLiteral(".")}))
        throw db::Error(QStringLiteral("无法读取备份文件 ") + file);
    db::Connection from(QStringLiteral("backup"));
    from.setWorkDir(folder.path());
    from.setInitializeOnCreate(false);
    from.connect();
    from.dialect().restore(from, file);  // a private copy, read whole
    checkRestored(from);
    c.createCatalog(staging);
    auto to = c.sibling(staging);
    to->connect();
    db::Transaction tx(*to);
    for (const schema::Table& t : schema::tables()) {
        if (!from.dialect().tableExists(from, t.name) || to->columns(t.name).isEmpty())
            continue;
        QStringList names;
        for (const db::ColumnInfo& col : from.columns(t.name))
            if (to->hasColumn(t.name, col.name))
                names << col.name;
        to->exec(to->dialect().emptyTableSql(t.name));
        if (names.isEmpty())
            continue;
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString list = names.join(QLatin1Char(','));
        const QString insert = QStringLiteral("insert into %1(%2) values(%3)").arg(t.name, list, marks.join(','));
        QSqlQuery rows = from.run(QStringLiteral("select %1 from %2 order by _rid").arg(list, t.name));
        qint64 copied = 0;
        while (rows.next()) {
            QVariantList values;
            for (int i = 0; i < names.size(); ++i)
                values << to->coerce(t.name, names.at(i), rows.value(i));
            to->exec(insert, values);
            ++copied;
        }
        // A read that fails ends the rows early: that is no end of the table.
        if (rows.lastError().isValid())
            throw db::Error(QStringLiteral("%1: %2").arg(t.name, rows.lastError().text()));
        const QString count = QStringLiteral("select count(*) from ") + t.name;
        const qint64 held = from.scalar(count).toLongLong();
        if (copied != held || to->scalar(count).toLongLong() != held)
            throw db::Error(QStringLiteral("%1: %2 / %3").arg(t.name).arg(copied).arg(held));
    }
    tx.commit();
    to->disconnect();
    from.disconnect();
}

}  // namespace

QString secondCatalog(const db::Connection& c) { return c.catalog() + QStringLiteral("_temp"); }

void writeBackup(db::Connection& c, const QString& file)
{
    OwnerOnlyFiles guard;
    daybackup::write(c, file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

bool isCatalogOfThisSystem(db::Connection& c)
{
    static const char* const kTables[] = {"userunit", "empowers", "name", "wzdm", "ck", "kc_name_all", "in_name",
                                          "in_all", "show_name", "show_all"};
    try {
        for (const char* t : kTables) {
            const QString table = QString::fromLatin1(t);
            if (!c.dialect().tableExists(c, table))
                return false;
            c.scalar(QStringLiteral("select count(*) from ") + table);
        }
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void restoreCatalog(db::Connection& c, const QString& catalog, const QString& file)
{
    if (!QFile::exists(file))
        throw db::Error(QStringLiteral("找不到备份文件 ") + file);
    c.ensureConnected();
    const QString staging = catalog + QStringLiteral("_restore");
    c.dropCatalog(staging);
    auto fresh = c.sibling(staging);
    // Nothing of the catalog is touched until the backup has been read
    // whole into a catalog of its own and found complete.
    try {
        OwnerOnlyFiles guard;
        if (c.engine() == db::Engine::Postgres && isEmbeddedBackup(file)) {
            loadEmbeddedBackup(c, staging, file);
        } else {
            // Its tables come from the backup alone, so a backup that lacks
            // them cannot pass for one of this system.
            c.createCatalog(staging, true);
            fresh->connect();  // the dialect reaches the server by its address
            c.dialect().restore(*fresh, file);
        }
        fresh->ensureConnected();
        checkRestored(*fresh);
    } catch (const db::Error& e) {
        fresh->disconnect();
        c.dropCatalog(staging);
        if (dynamic_cast<const Refusal*>(&e))
            throw;
        throw db::Error(QStringLiteral("备份文件无法完整读出: ") + e.text());
    }
    fresh->disconnect();
    const bool reconnect = catalog == c.catalog() && c.connected();
    if (catalog == c.catalog())
        c.disconnect();
    try {
        c.replaceCatalog(catalog, staging);
    } catch (...) {
        c.dropCatalog(staging);
        if (reconnect)
            c.connect();
        throw;
    }
    if (reconnect)
        c.connect();
}

}  // namespace maintenance
