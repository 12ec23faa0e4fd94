#pragma once
// The one connection of a program (the data module's), opened from the first
// line of ip.txt: "." or empty means the embedded SQLite catalogs in the
// working folder's data/ folder, anything else a PostgreSQL host[:port].
#include "dialect.h"
#include "error.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>

namespace db {

class Dataset;

// Where ip.txt points.
struct ServerAddress {
    bool embedded = true;
    QString host;
    int port = 5432;
    static ServerAddress parse(const QString& firstLine);
};

// Login of the database server: settings in storeman.ini of the working
// folder (created with the defaults, readable by its owner only).
struct LoginSettings {
    QString user;
    QString password;
    static LoginSettings load(const QString& workDir);
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString& catalog = QStringLiteral("vexra"), QObject* parent = nullptr);
    ~Connection() override;

    // The program's connection (dm1's); datasets made without one use it.
    static Connection* main();
    static void setMain(Connection* c);

    QString catalog() const { return catalog_; }
    void setCatalog(const QString& catalog);
    // The folder holding ip.txt, storeman.ini and data/; the current
    // directory unless set.
    QString workDir() const;
    void setWorkDir(const QString& dir) { workDir_ = dir; }

    // Reads ip.txt (creating it with "." when missing) and opens the
    // connection. Throws Error when the server cannot be reached.
    void connect();
    // Closes every dataset on the connection, then the connection.
    void disconnect();
    bool connected() const { return open_; }
    void ensureConnected()
    {
        if (!open_)
            connect();
    }
    // The first line of ip.txt as read at the last connect.
    QString dataSource() const { return dataSource_; }
    ServerAddress address() const { return address_; }
    Engine engine() const { return address_.embedded ? Engine::Sqlite : Engine::Postgres; }
    const Dialect& dialect() const;
    QSqlDatabase database() const;
    // Path of an embedded catalog file.
    QString catalogFile(const QString& catalog) const;

    // Another connection to the same server for another catalog (the second
    // catalog of a combine, or the server's own for creating catalogs).
    std::unique_ptr<Connection> sibling(const QString& catalog) const;
    // Creates an empty catalog on this connection's server (connects to the
    // server's own catalog for that on PostgreSQL). Fills it with the
    // catalog initializer.
    void createCatalog(const QString& catalog, bool empty = false) const;
    void replaceCatalog(const QString& catalog, const QString& from) const;
    // Whether connecting to a missing embedded catalog fills it (default).
    void setInitializeOnCreate(bool on) { initializeOnCreate_ = on; }
    // Whether a connect that finds its embedded catalog missing makes it.
    // Only the first connect of a session does (the login at the first
    // start, a companion program): a reconnect, or another connection to the
    // catalog a session has open, fails instead, so nothing goes on working
    // on (or backs up) an empty catalog in place of the one that went away.
    // The installer and catalog creation set it.
    void setCreateMissing(bool on) { createMissing_ = on; }
    bool catalogExists(const QString& catalog) const;
    void dropCatalog(const QString& catalog) const;

    // Fills a new catalog (the shipped tables); set once by the program.
    using CatalogInitializer = std::function<void(Connection&)>;
    static void setCatalogInitializer(CatalogInitializer init);

    // Runs one statement with bound values, rewritten for the engine
    // (work-table names, table order); positioned before its first row.
    // Throws Error.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // Runs one select and hands its rows to `read` before returning; the
    // statement is prepared once per connection and reused.
    void withRows(const QString& sql, const QVariantList& values, const std::function<void(QSqlQuery&)>& read);
    // Runs one statement with bound values; returns the rows affected.
    int exec(const QString& sql, const QVariantList& values = {});
    // Runs an insert or update that stores a sum the engine makes (x = x + ?),
    // which the bound on bound values never sees: the stored values of
    // `column` are read back in the same statement, and one at or past the
    // number bound throws Error with nothing of the statement kept (the
    // caller's transaction fails as for any failed statement). Returns the
    // rows written.
    int execBounded(const QString& sql, const QVariantList& values, const QString& column);
    // One value of a one-row query (NULL when no row).
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // Nested transactions: only the outermost begins and commits. A rollback
    // or a failed statement at any depth marks the whole failed: later
    // statements inside it throw at once (on both engines, as PostgreSQL
    // would), and the outermost commit rolls it all back and throws, so
    // nothing of a failed unit ever autocommits.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return txDepth_; }
    bool transactionFailed() const { return txDepth_ > 0 && txFailed_; }
    // Marks the open transaction failed (a helper that reports false).
    void markFailed()
    {
        if (txDepth_ > 0)
            txFailed_ = true;
    }
    // The last transaction failed because another connection held what it
    // needed (see Error::lostRace); cleared as the next one begins.
    bool lostRace() const { return lostRace_; }
    void forgetRace() { lostRace_ = false; }

    // Columns of a table without the hidden row identity (empty when there
    // is no such table), cached until the table is changed through us.
    const QList<ColumnInfo>& columns(const QString& table);
    bool hasRowId(const QString& table);
    bool hasColumn(const QString& table, const QString& column);
    void forgetColumns(const QString& table = QString());
    // Converts a value for a column as the original server converted quoted
    // text: '' into a number column is 0, a text that is no number throws.
    QVariant coerce(const QString& table, const QString& column, const QVariant& value);
    QVariant coerce(ColumnType type, const QVariant& value, const QString& column = QString()) const;
    // Values as this engine stores them (dates as text on SQLite, a null text
    // as ''); throws Error for a NUL in a text or a number that is not finite.
    QVariant normalize(const QVariant& value) const { return dialect().normalize(value); }
    // Runs the catalog initializer on a freshly created catalog.
    static void initializeCatalog(Connection& fresh);

    // Datasets register so that a disconnect closes them.
    void attach(Dataset* d) { datasets_.insert(d); }
    void detach(Dataset* d) { datasets_.remove(d); }

signals:
    void connectedChanged(bool connected);

private:
    void openEmbedded();
    void openServer();
    void openWith(QSqlDatabase& db);
    // The cached prepared statement for a text, or null when it is busy.
    QSqlQuery* prepared(const QString& text);
    void forgetStatements();
    bool rawEnd(const QString& statement);
    void bindAndRun(QSqlQuery& q, const QString& text, const QVariantList& values, bool prepared);
    // The error of a failed statement; a lost race is remembered for the unit.
    Error failure(const QSqlError& e);

    QString catalog_;
    QString workDir_;
    QString name_;
    QString dataSource_;
    ServerAddress address_;
    LoginSettings login_;
    bool open_ = false;
    bool initializeOnCreate_ = true;
    bool createMissing_ = true;
    int txDepth_ = 0;
    bool txFailed_ = false;
    bool lostRace_ = false;
    QSqlError lastEndError_;
    QSet<Dataset*> datasets_;
    struct TableInfo {
        QList<ColumnInfo> columns;
        bool hasRowId = false;
    };
    const TableInfo& tableInfo(const QString& table);
    QHash<QString, TableInfo> columnCache_;
    struct Statement {
        std::unique_ptr<QSqlQuery> query;
        bool busy = false;
    };
    std::unordered_map<QString, Statement> statements_;
};

// Runs the block in a transaction; rolls back when it is left without commit.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction()
    {
        if (!done_) {
            try {
                c_.rollback();
            } catch (...) {
            }
        }
    }
    void commit()
    {
        done_ = true;
        c_.commit();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};

// One document save, delete or stock change: everything run inside lands
// together or nothing does. A statement or helper that fails inside (even
// one whose error a helper caught and turned into false) fails the unit.
//
//   db::SaveUnit unit(conn);
//   ... statements and helpers ...
//   if (!unit.commit()) ui::showMessage("数据库出错,恢复原来数据库");
class SaveUnit {
public:
    explicit SaveUnit(Connection& c) : tx_(c), c_(c) {}
    // True when all of it landed; false (rolled back) when anything failed.
    bool commit()
    {
        try {
            tx_.commit();
            return true;
        } catch (const Error&) {
            return false;
        }
    }
    bool failed() const { return c_.transactionFailed(); }
    void fail() { c_.markFailed(); }

private:
    Transaction tx_;
    Connection& c_;
};

// How often a unit that lost a race runs in all before kBusy is told.
inline constexpr int kRaceRuns = 5;
// A pause growing with the runs, a little different for each workstation.
void pauseAfterRace(int run);

// Runs one unit of work (it opens and ends its own SaveUnit) again while it
// lost a race with another workstation (a deadlock, a serialization failure,
// a lock not available), kRaceRuns times at most; returns what the last run
// returned. When c.lostRace() still holds afterwards every run lost and
// nothing was stored: tell kBusy. The one place units are retried.
template <class F>
auto retryRaces(Connection& c, F&& attempt) -> decltype(attempt())
{
    // Inside an enclosing unit a lost race has failed all of it: only the
    // outermost unit can run again.
    if (c.transactionDepth() > 0)
        return attempt();
    for (int run = 1;; ++run) {
        c.forgetRace();
        try {
            auto result = attempt();
            if (!c.lostRace() || run == kRaceRuns)
                return result;
        } catch (const Error& e) {
            if (!e.lostRace() || run == kRaceRuns)
                throw;
        }
        pauseAfterRace(run);
    }
}

}  // namespace db
