/*
 * Opens a connection to an embedded SQLite file or a PostgreSQL server and sends the program's
 * statements through it. A statement is rewritten for the engine by sqltext::prepare, taken from
 * the cache of prepared queries or run once, and then passes bindAndRun, which refuses it inside a
 * failed transaction and marks the transaction failed on an error. The transaction calls count
 * their nesting, so that flag, set at any depth, decides what the outermost commit does. Column
 * lists and prepared queries are cached beside this and dropped when the connection closes or the
 * tables may have changed.
 */
#include "connection.h"

#include "collation.h"
#include "dataset.h"
#include "postgresdialect.h"
#include "sqlitedialect.h"
#include "sqltext.h"
#include "statements.h"
#include "number.h"
#include "value.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>

#include <cmath>

namespace db {
namespace {

// Counts what passes bindAndRun, over all connections. BEGIN, COMMIT, ROLLBACK and the settings
// sent while opening go to the driver directly and are not counted.
qint64 g_statementsRun = 0;

// Not owned: the destructor of that connection resets it, so main() returns null afterwards.
Connection* g_main = nullptr;
Connection::CatalogInitializer g_init;

const SqliteDialect kSqlite;
const PostgresDialect kPostgres;

QString sqlError(const QSqlError& e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    return t.trimmed();
}

}  // namespace

// "db1:5433" gives host db1 and port 5433, "db1" keeps the default port 5432. When the part after
// the colon is no number, the whole line stays the host.
ServerAddress ServerAddress::parse(const QString& line)
{
    ServerAddress a;
    const QString s = line.trimmed();
    if (s.isEmpty() || s == QLatin1String("."))
        return a;
    a.embedded = false;
    a.host = s;
    const int colon = s.lastIndexOf(QLatin1Char(':'));
    // Only a single colon separates a port. An IPv6 address such as ::1 holds several and is taken
    // whole; a line that begins with its only colon is not split either.
    if (colon > 0 && s.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int port = s.mid(colon + 1).toInt(&ok);
        if (ok) {
            a.host = s.left(colon);
            a.port = port;
        }
    }
    return a;
}

LoginSettings LoginSettings::load(const QString& workDir)
{
    const QString path = QDir(workDir).filePath(QStringLiteral("storeman.ini"));
    // A new file is its owner's alone from its first byte: it holds a password.
    if (!QFile::exists(path))
        os::writeLines(path, {QStringLiteral("[database]"), QStringLiteral("login=postgres"), QStringLiteral("password=qz")},
                       os::NewFile::OwnerOnly);
    // The fallbacks equal the lines written above, so a missing key, or a file that could not be
    // created, gives the same login as a new file.
    QSettings ini(path, QSettings::IniFormat);
    LoginSettings s;
    s.user = ini.value(QStringLiteral("database/login"), QStringLiteral("postgres")).toString();
    s.password = ini.value(QStringLiteral("database/password"), QStringLiteral("qz")).toString();
    return s;
}

// Opens nothing. Qt keeps connections in one process-wide registry by name, so the random part
// lets siblings to the same catalog exist side by side.
Connection::Connection(const QString& catalog, QObject* parent)
    : QObject(parent), catalog_(catalog), name_(QStringLiteral("storeman-") + QUuid::createUuid().toString(QUuid::Id128))
{
}

// Datasets may outlive the connection: disconnect() closes them while it still works, then each is
// told to forget it. The final removal does nothing when disconnect() has already dropped the
// name.
Connection::~Connection()
{
    if (g_main == this)
        g_main = nullptr;
    disconnect();
    for (Dataset* d : std::as_const(datasets_))
        d->forgetConnection();
    QSqlDatabase::removeDatabase(name_);
}

Connection* Connection::main() { return g_main; }
void Connection::setMain(Connection* c) { g_main = c; }
void Connection::setCatalogInitializer(CatalogInitializer init) { g_init = std::move(init); }

// A real change closes the connection, and the next statement opens the new catalog. After a first
// successful connect createMissing_ is off, so switching to an embedded catalog that has no file
// then fails unless the caller turns it on again.
void Connection::setCatalog(const QString& catalog)
{
    if (catalog == catalog_)
        return;
    disconnect();
    catalog_ = catalog;
}

QString Connection::workDir() const { return workDir_.isEmpty() ? os::workDir() : workDir_; }

// Follows the address read at the last connect. Before the first one the address is still the
// default, embedded, so the SQLite dialect answers even if ip.txt names a server.
const Dialect& Connection::dialect() const
{
    if (engine() == Engine::Sqlite)
        return kSqlite;
    return kPostgres;
}

// The false keeps Qt from opening a closed connection behind open_'s back.
QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

QString Connection::catalogFile(const QString& catalog) const
{
    return QDir(workDir()).filePath(QStringLiteral("data/") + catalog + QStringLiteral(".sqlite"));
}

void Connection::connect()
{
    if (open_)
        return;
    // Re-read at every connect, so a changed ip.txt takes effect now.
    const QString ip = QDir(workDir()).filePath(QStringLiteral("ip.txt"));
    if (!QFile::exists(ip)) {
        if (!os::writeLines(ip, {QStringLiteral(".")}))
            throw Error(QStringLiteral("cannot create %1").arg(ip));
    }
    // An empty first line selects the embedded catalogs, so a file that cannot be opened has to
    // stop the connect here and not pass for an empty one.
    QFile probe(ip);
    if (!probe.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1").arg(ip));
    probe.close();
    dataSource_ = os::readFirstLine(ip);
    address_ = ServerAddress::parse(dataSource_);
    login_ = LoginSettings::load(workDir());
    // The address may have changed since the last connect, and column lists of another database
    // must not answer for this one.
    columnCache_.clear();
    if (address_.embedded)
        openEmbedded();
    else
        openServer();
    // Set only after the opener returned: when it throws, the connection still counts as closed
    // and the next ensureConnected() tries again, with createMissing_ unchanged.
    open_ = true;
    createMissing_ = false;
    emit connectedChanged(true);
}

// Leaves no registered connection behind on failure. The error text is copied first, then the
// caller's handle is emptied through the reference, because Qt warns about removing a connection
// that a handle still uses.
void Connection::openWith(QSqlDatabase& d)
{
    if (!d.open()) {
        const QString why = sqlError(d.lastError());
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw Error(why.isEmpty() ? QStringLiteral("cannot connect") : why);
    }
}

void Connection::openEmbedded()
{
    const QString file = catalogFile(catalog_);
    // Must be asked before the open, since SQLite creates a missing file itself and the catalog
    // would then never look new.
    const bool fresh = !QFile::exists(file);
    if (fresh && !createMissing_)
        throw Error(QStringLiteral("数据库文件不存在: ") + QDir::toNativeSeparators(file));
    if (fresh && !QDir().mkpath(QFileInfo(file).absolutePath()))
        throw Error(QStringLiteral("cannot create the folder of %1").arg(file));
    {
        // The handle and the query live in this block only, so neither is left when the
        // initializer runs or its failure removes the connection.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(file);
        // Waits up to 10 seconds for another connection's lock before a statement fails as busy.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        openWith(d);
        // The catalog holds the operators' password column: owner only.
        if (fresh)
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        // SQLite keeps collations and functions per connection, not in the file, so every open has
        // to register them before statements use them.
        installSqliteCollation(d);
        QSqlQuery q(d);
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A firm's catalog outgrows the default 2 MB page cache at once.
        q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    }
    if (fresh && g_init && initializeOnCreate_) {
        // The initializer runs statements on this same connection. Without the flag their
        // ensureConnected() would call connect() again from inside connect().
        open_ = true;
        try {
            g_init(*this);
        } catch (...) {
            open_ = false;
            QSqlDatabase::database(name_, false).close();
            QSqlDatabase::removeDatabase(name_);
            // A half-filled file would pass for an existing catalog at the next connect and never
            // be initialized, so it goes.
            QFile::remove(file);
            throw;
        }
        // connect() sets it again once this returns.
        open_ = false;
    }
}

void Connection::openServer()
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    d.setHostName(address_.host);
    d.setPort(address_.port);
    d.setDatabaseName(catalog_);
    d.setUserName(login_.user);
    d.setPassword(login_.password);
    // In seconds: an unreachable host fails soon instead of holding the caller for the system's
    // own timeout.
    d.setConnectOptions(QStringLiteral("connect_timeout=5"));
    openWith(d);
    QSqlQuery q(d);
    // These settings last for the server session only, so each connect sends them again.
    q.exec(QStringLiteral("SET datestyle TO ISO, YMD"));
    q.exec(QStringLiteral("SET client_min_messages TO warning"));
    // The journals sort a year of lines in memory instead of in files; the
    // windows' statements are too short to repay compiling them.
    q.exec(QStringLiteral("SET work_mem TO '64MB'"));
    q.exec(QStringLiteral("SET jit TO off"));
}

void Connection::disconnect()
{
    if (!open_)
        return;
    // A copy, so a dataset that detaches itself while closing does not change the set being
    // walked.
    const auto sets = datasets_;
    for (Dataset* d : sets)
        d->close();
    // Prepared queries hold on to the driver's connection and have to go before it is closed and
    // removed.
    statements_.clear();
    {
        QSqlDatabase d = database();
        d.close();
    }
    QSqlDatabase::removeDatabase(name_);
    open_ = false;
    // An open transaction ends with the connection, uncommitted. With the depth at 0, a
    // Transaction object still alive further up finds nothing to roll back when it is destroyed.
    txDepth_ = 0;
    txFailed_ = false;
    columnCache_.clear();
    emit connectedChanged(false);
}

std::unique_ptr<Connection> Connection::sibling(const QString& catalog) const
{
    auto c = std::make_unique<Connection>(catalog);
    c->setWorkDir(workDir());
    // Another connection to the catalog this session has open is one more
    // connect of the session.
    if (catalog == catalog_ && !createMissing_)
        c->setCreateMissing(false);
    return c;
}

bool Connection::catalogExists(const QString& catalog) const { return dialect().catalogExists(*this, catalog); }

void Connection::createCatalog(const QString& catalog, bool empty) const { dialect().createCatalog(*this, catalog, empty); }

void Connection::replaceCatalog(const QString& catalog, const QString& from) const
{
    dialect().replaceCatalog(*this, catalog, from);
}

void Connection::dropCatalog(const QString& catalog) const { dialect().dropCatalog(*this, catalog); }

void Connection::initializeCatalog(Connection& fresh)
{
    if (g_init)
        g_init(fresh);
}

namespace {

// Tells statements that leave table definitions alone by their first word. Anything else, even a
// select behind a leading comment, counts as a possible change of tables and costs the cached
// queries.
bool isDataStatement(const QString& text)
{
    const QString head = text.trimmed().left(7).toLower();
    return head.startsWith(QLatin1String("select")) || head.startsWith(QLatin1String("insert")) ||
           head.startsWith(QLatin1String("update")) || head.startsWith(QLatin1String("delete")) ||
           head.startsWith(QLatin1String("with"));
}

}  // namespace

// The key is the rewritten text, so two calls share a query only when their text is the same to
// the letter; values belong in placeholders. A failed prepare fails the open transaction like a
// failed run.
QSqlQuery* Connection::prepared(const QString& text)
{
    auto it = statements_.find(text);
    if (it != statements_.end()) {
        if (it->second.busy)
            return nullptr;
        return it->second.query.get();
    }
    // Bounds the cache for programs that build many different texts; it is emptied as a whole,
    // with no record of which were used last.
    if (statements_.size() >= 256)
        forgetStatements();
    auto q = std::make_unique<QSqlQuery>(database());
    q->setForwardOnly(true);
    if (!q->prepare(text)) {
        markFailed();
        throw failure(q->lastError());
    }
    QSqlQuery* raw = q.get();
    statements_.emplace(text, Statement{std::move(q), false});
    return raw;
}

void Connection::forgetStatements() { statements_.clear(); }

void Connection::bindAndRun(QSqlQuery& q, const QString& text, const QVariantList& values, bool isPrepared)
{
    if (transactionFailed())
        throw Error(QStringLiteral("the transaction has failed; statements are ignored until its end"));
    ++g_statementsRun;
    bool ok;
    if (values.isEmpty() && !isPrepared) {
        ok = q.exec(text);  // may hold several statements
    } else {
        ok = isPrepared || q.prepare(text);
        if (ok) {
            // Values go to the placeholders by position. normalize() may throw here, before the
            // statement is sent.
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, normalize(values[i]));
            ok = q.exec();
        }
    }
    if (!ok) {
        markFailed();
        // Built before the erase: q is the cached query itself, and erasing its entry destroys it
        // together with its error.
        const Error why = failure(q.lastError());
        if (isPrepared)
            statements_.erase(text);  // a broken plan is not reused
        throw why;
    }
}

// Only ever sets lostRace_. It stays set through the rollback so that retryRaces can read it,
// until begin() or forgetRace() clears it.
Error Connection::failure(const QSqlError& e)
{
    const bool race = dialect().lostRace(e.nativeErrorCode());
    if (race)
        lostRace_ = true;
    return Error(sqlError(e), race);
}

qint64 statementsRun() { return g_statementsRun; }

void pauseAfterRace(int run)
{
    // Run 1 waits 20 to 49 ms, run 4 waits 80 to 109. The random part keeps two workstations that
    // collided from meeting again in step.
    QThread::msleep(unsigned(run * 20 + QRandomGenerator::global()->bounded(30)));
}

// Prepared afresh at each call and owned by the caller, who may read it at leisure; withRows suits
// statements that repeat.
QSqlQuery Connection::run(const QString& sql, const QVariantList& values)
{
    ensureConnected();
    const QString text = sqltext::prepare(sql, *this);
    if (!isDataStatement(text))
        forgetStatements();  // tables may change under cached plans
    QSqlQuery q(database());
    q.setForwardOnly(true);
    bindAndRun(q, text, values, false);
    return q;
}

void Connection::withRows(const QString& sql, const QVariantList& values, const std::function<void(QSqlQuery&)>& read)
{
    ensureConnected();
    const QString text = sqltext::prepare(sql, *this);
    QSqlQuery* q = prepared(text);
    if (!q) {
        // The same statement is being read further up: a fresh one.
        QSqlQuery fresh = run(sql, values);
        read(fresh);
        return;
    }
    auto& entry = statements_.at(text);
    // While set, a nested call with the same text gets its own query and does not reset the rows
    // being read here.
    entry.busy = true;
    try {
        bindAndRun(*q, text, values, true);
        read(*q);
    } catch (...) {
        // Searched again because bindAndRun erases the entry of a statement that failed to run.
        auto it = statements_.find(text);
        if (it != statements_.end()) {
            it->second.busy = false;
            it->second.query->finish();
        }
        throw;
    }
    // Searched again because the cache may have been emptied while the rows were read. finish()
    // lets go of the rows and their locks but keeps the prepared statement for the next call.
    auto it = statements_.find(text);
    if (it != statements_.end()) {
        it->second.busy = false;
        it->second.query->finish();
    }
}

int Connection::exec(const QString& sql, const QVariantList& values)
{
    ensureConnected();
    const QString text = sqltext::prepare(sql, *this);
    // Statements without values may be several in one text, which only the direct path of run()
    // accepts. run() rewrites the original sql itself; the text made here just serves the test.
    if (values.isEmpty() || !isDataStatement(text)) {
        if (!isDataStatement(text))
            forgetStatements();
        return run(sql, values).numRowsAffected();
    }
    int affected = 0;
    // Taken inside the callback, as withRows finishes the query right after it.
    withRows(sql, values, [&](QSqlQuery& q) { affected = q.numRowsAffected(); });
    return affected;
}

int Connection::execBounded(const QString& sql, const QVariantList& values, const QString& column)
{
    // The statement's own row locks hold the rows until the end of the
    // transaction, so what it returns is what stays: no other workstation's
    // sum comes between the test and the commit.
    Transaction tx(*this);
    int rows = 0;
    bool fits = true;
    // The clause is appended to the text, so sql must end without a semicolon or a returning
    // clause of its own.
    withRows(sql + QStringLiteral(" returning ") + column, values, [&](QSqlQuery& q) {
        while (q.next()) {
            ++rows;
            const QVariant v = q.value(0);
            fits = fits && (v.isNull() || numberFits(v.toDouble()));
        }
    });
    // Leaves tx uncommitted, so its destructor rolls back; within an enclosing transaction that
    // marks the whole unit failed. A stored NULL passes the test.
    if (!fits)
        throw Error(QStringLiteral("a sum stored in '%1' is out of bounds for a number").arg(column));
    tx.commit();
    return rows;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& values)
{
    QVariant v;
    withRows(sql, values, [&](QSqlQuery& q) {
        if (q.next())
            v = q.value(0);
    });
    return v;
}

bool Connection::rawEnd(const QString& statement)
{
    // Statements still holding rows would keep SQLite from ending.
    for (auto& [text, st] : statements_)
        if (!st.busy)
            st.query->finish();
    QSqlQuery q(database());
    const bool ok = q.exec(statement);
    // Kept in a member because the query that holds it ends with this call.
    if (!ok)
        lastEndError_ = q.lastError();
    return ok;
}

void Connection::begin()
{
    ensureConnected();
    if (txDepth_++ == 0) {
        txFailed_ = false;
        lostRace_ = false;
        QSqlQuery q(database());
        if (!q.exec(dialect().beginSql())) {
            // The depth returns to 0, so the failed begin needs no matching commit or rollback.
            --txDepth_;
            throw failure(q.lastError());
        }
    }
}

void Connection::commit()
{
    if (txDepth_ == 0)
        return;
    // An inner commit returns quietly even when the unit has failed: at depth 2 it only lowers the
    // depth to 1, and the outer commit is the one that throws.
    if (--txDepth_ > 0)
        return;
    // Tested here because PostgreSQL answers COMMIT in an aborted transaction with a rollback and
    // no error, which would pass for success.
    if (txFailed_) {
        txFailed_ = false;
        rawEnd(QStringLiteral("ROLLBACK"));
        columnCache_.clear();
        throw Error(QStringLiteral("the transaction was rolled back"));
    }
    if (!rawEnd(QStringLiteral("COMMIT"))) {
        // Built before the ROLLBACK, which would overwrite lastEndError_ if it failed too. The
        // rollback is needed because SQLite keeps the transaction open after a busy COMMIT.
        const Error why = failure(lastEndError_);
        rawEnd(QStringLiteral("ROLLBACK"));
        throw why;
    }
}

void Connection::rollback()
{
    if (txDepth_ == 0)
        return;
    txFailed_ = true;
    if (--txDepth_ > 0)
        return;  // the outermost scope rolls back; until then all stays inside
    txFailed_ = false;
    rawEnd(QStringLiteral("ROLLBACK"));
    // Cached column lists may describe tables the rollback removed.
    columnCache_.clear();
}

// The reference points into the cache: another table's lookup or forgetColumns() can invalidate
// it, so copy what is needed longer. A table that yields no columns is cached as empty too, and is
// seen after its creation only once forgetColumns() or another clearing drops the entry.
const Connection::TableInfo& Connection::tableInfo(const QString& table)
{
    const QString key = table.toLower();
    auto it = columnCache_.find(key);
    if (it == columnCache_.end()) {
        ensureConnected();
        TableInfo info;
        for (const ColumnInfo& c : dialect().columns(*this, table)) {
            if (c.name.compare(QLatin1String(kRowId), Qt::CaseInsensitive) == 0)
                info.hasRowId = true;
            else
                info.columns << c;
        }
        it = columnCache_.insert(key, info);
    }
    return it.value();
}

const QList<ColumnInfo>& Connection::columns(const QString& table) { return tableInfo(table).columns; }

bool Connection::hasRowId(const QString& table) { return tableInfo(table).hasRowId; }

bool Connection::hasColumn(const QString& table, const QString& column)
{
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Connection::forgetColumns(const QString& table)
{
    if (table.isEmpty())
        columnCache_.clear();
    else
        columnCache_.remove(table.toLower());
}

// A column the table does not have raises no error here; its value is just normalized.
QVariant Connection::coerce(const QString& table, const QString& column, const QVariant& value)
{
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return coerce(c.type, value, column);
    return normalize(value);
}

QVariant Connection::coerce(ColumnType type, const QVariant& value, const QString& column) const
{
    if (value.isNull() || !value.isValid())
        return normalize(QVariant());
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    switch (type) {
    case ColumnType::Int:
    case ColumnType::Float: {
        if (!isText) {
            if (value.typeId() == QMetaType::Bool)
                return value.toBool() ? 1 : 0;
            if (type == ColumnType::Int)
                return QVariant(value.toLongLong());
            return normalize(QVariant(value.toDouble()));  // refuses what is out of bounds
        }
        const QString s = value.toString().trimmed();
        // Blank text becomes 0, while a null value has already left above as null.
        if (s.isEmpty())
            return type == ColumnType::Int ? QVariant(qlonglong(0)) : QVariant(0.0);
        const std::optional<double> d = readNumber(s);
        if (!d)
            throw Error(QStringLiteral("'%1' is not a number (column %2)").arg(s, column));
        // Rounds halves away from zero: a text read as 2.5 gives 3 in an Int column, -2.5 gives
        // -3.
        return type == ColumnType::Int ? QVariant(qlonglong(std::llround(*d))) : QVariant(*d);
    }
    case ColumnType::Date:
    case ColumnType::DateTime: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else {
            const QString s = value.toString().trimmed();
            // Unlike a number column, a date column takes blank text as null.
            if (s.isEmpty())
                return normalize(QVariant());
            // Tried in turn: date and time with a space between, the ISO form with a T, then a
            // bare date, which counts as the start of that day.
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid()) {
                const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
                if (d.isValid())
                    dt = d.startOfDay();
            }
            if (!dt.isValid())
                throw Error(QStringLiteral("'%1' is not a date (column %2)").arg(s, column));
        }
        // A Date column drops the time of day.
        return type == ColumnType::Date ? normalize(dt.date()) : normalize(dt);
    }
    case ColumnType::Text:
        // Floating values go through floatText and dates through a fixed pattern, so their text
        // does not depend on QVariant's own conversion.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return floatText(value.toDouble());
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        return normalize(value.toString());
    case ColumnType::Blob:
        return value;
    }
    return value;
}


}  // namespace db
