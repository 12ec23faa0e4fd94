#pragma once
// What the benchmark programs share: timing, raw statements as the driver
// takes them, and bulk inserts for filling catalogs.
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "schema/upgrade.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// A positive whole number from the environment, or the fallback.
inline int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariable(name).toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

// Milliseconds of one run of f.
inline double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The value after `name` among the program's arguments (empty when absent).
inline QString option(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String(name))
            return QString::fromLocal8Bit(argv[i + 1]);
    return QString();
}

// Makes `dir` the working folder, pointed at the server `host` (the
// embedded engine when empty) with the login of the bench's environment.
inline void useWorkFolder(const QString& dir, const QString& host)
{
    QDir().mkpath(dir);
    QDir::setCurrent(dir);
    os::writeLines(os::workFile(QStringLiteral("ip.txt")), {host.isEmpty() ? QStringLiteral(".") : host});
    {
        QSettings ini(os::workFile(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
        ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    }
    QFile::setPermissions(os::workFile(QStringLiteral("storeman.ini")), QFile::ReadOwner | QFile::WriteOwner);
}

// Drops `catalog` where it exists and connects `c` to it made anew; `c`
// starts on the server's own catalog (or on `catalog` itself when embedded).
inline void freshCatalog(db::Connection& c, const QString& catalog)
{
    c.connect();
    if (c.catalogExists(catalog))
        c.dropCatalog(catalog);
    c.createCatalog(catalog);
    c.disconnect();
    c.setCatalog(catalog);
    c.connect();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double medianOf(int runs, const std::function<void()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        v.push_back(timed(f));
    return median(v);
}

// Milliseconds per run, the median of `runs`.
inline double timeIt(int runs, const std::function<void(int)>& body)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        body(i);
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A window's figure beside its floor's: the medians of each side's runs and
// the median of the per-pair ratios window / floor.
struct Paired {
    double window = 0;
    double floor = 0;
    double ratio = 0;
    int pairs = 0;
};

// Runs the window and its floor in turn, `pairs` times (each given the
// pair's index), so that a noisy moment of the machine falls on both sides
// of a pair. Which side goes first alternates, so neither always meets the
// cache the other warmed.
inline Paired paired(int pairs, const std::function<void(int)>& window, const std::function<void(int)>& floor)
{
    std::vector<double> w, f, r;
    for (int i = 0; i < pairs; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            b = timed([&] { floor(i); });
            a = timed([&] { window(i); });
        } else {
            a = timed([&] { window(i); });
            b = timed([&] { floor(i); });
        }
        w.push_back(a);
        f.push_back(b);
        r.push_back(b > 0 ? a / b : 0);
    }
    return {median(w), median(f), median(r), pairs};
}

inline Paired paired(int pairs, const std::function<void()>& window, const std::function<void()>& floor)
{
    return paired(pairs, [&](int) { window(); }, [&](int) { floor(); });
}

// The ratio column of a paired figure.
inline QString ratioText(const Paired& p)
{
    return QStringLiteral("x%1 (median of %2 paired ratios)").arg(p.ratio, 0, 'f', 2).arg(p.pairs);
}

// A figure whose rows are not its floor's compares nothing: the mark it
// carries then (empty when the window's rows are the floor's, all equal).
inline QString rowsDiffer(qint64 rows, qint64 floorRows, qint64 same)
{
    return same == rows && rows == floorRows
               ? QString()
               : QStringLiteral("  ROWS DIFFER (floor %1, same %2)").arg(floorRows).arg(same);
}

// One statement prepared and run by the driver alone, its rows read. A
// floor whose statement fails would time nothing: the run stops there.
inline void rawRun(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "floor statement failed: %s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
    while (q.next()) {
    }
}

// Connects to the catalog a benchmark fills, made afresh: the embedded one
// without a server, else `catalog` on the server. With STOREMAN_BENCH_REUSE=1
// a catalog of an earlier run that `filled` accepts (it holds the sizes asked
// for) is kept, brought up to date as a login would: true then, and nothing
// needs filling.
inline bool openCatalog(db::Connection& c, bool server, const QString& catalog,
                        const std::function<bool()>& filled = {})
{
    const QString home = server ? QStringLiteral("postgres") : QStringLiteral("vexra");
    const QString name = server ? catalog : home;
    c.setCatalog(home);
    if (server)
        c.connect();
    if (filled && qEnvironmentVariableIntValue("STOREMAN_BENCH_REUSE") == 1 && c.catalogExists(name)) {
        c.disconnect();
        c.setCatalog(name);
        c.connect();
        if (filled()) {
            // Brought up to the program's tables and indexes, as a login does.
            schema::addfield(c);
            return true;
        }
        c.disconnect();
        c.setCatalog(home);
        if (server)
            c.connect();
    }
    if (c.catalogExists(name))
        c.dropCatalog(name);
    if (server) {
        c.createCatalog(catalog);
        c.disconnect();
        c.setCatalog(catalog);
    }
    c.connect();  // the embedded catalog is made by connecting
    return false;
}

// Disconnects; a catalog made on a server is dropped again, unless kept for
// the next run (STOREMAN_BENCH_REUSE=1).
inline void closeCatalog(db::Connection& c, bool server, const QString& catalog)
{
    c.disconnect();
    if (!server || qEnvironmentVariableIntValue("STOREMAN_BENCH_REUSE") == 1)
        return;
    c.setCatalog(QStringLiteral("postgres"));
    c.connect();
    c.dropCatalog(catalog);
    c.disconnect();
}

// Rows of two tables that agree in place (by row identity, counted from each
// table's first row) and in every listed column; `numbers` are compared
// within half a thousandth.
inline qint64 sameRows(db::Connection& c, const QString& a, const QString& b, const QStringList& columns,
                       const QStringList& numbers = {})
{
    QStringList equal;
    for (const QString& col : columns)
        equal << QStringLiteral("(a.%1 = b.%1 or (a.%1 is null and b.%1 is null))").arg(col);
    for (const QString& col : numbers)
        equal << QStringLiteral("(abs(a.%1 - b.%1) < 0.0005 or (a.%1 is null and b.%1 is null))").arg(col);
    // b's row identity stands alone on its side: looked up by its key.
    return c.scalar(QStringLiteral("select count(*) from %1 a join %2 b on b._rid = a._rid - (select min(_rid) from "
                                   "%1) + (select min(_rid) from %2) where %3")
                        .arg(a, b, equal.join(QStringLiteral(" and "))))
        .toLongLong();
}

// Multi-row INSERTs of a few hundred bound values each.
class BulkInsert {
public:
    BulkInsert(db::Connection& c, const QString& table, const QStringList& columns)
        : c_(c), table_(table), columns_(columns), perStatement_(std::max(1, 300 / int(columns.size())))
    {
    }
    void add(const QVariantList& row)
    {
        values_ += row;
        if (++rows_ == perStatement_)
            flush();
    }
    void flush()
    {
        if (rows_ == 0)
            return;
        const QString tuple = QLatin1Char('(') + QStringList(columns_.size(), QStringLiteral("?")).join(',') + ')';
        c_.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                    .arg(table_, columns_.join(','), QStringList(rows_, tuple).join(',')),
                values_);
        values_.clear();
        rows_ = 0;
    }

private:
    db::Connection& c_;
    QString table_;
    QStringList columns_;
    int perStatement_;
    QVariantList values_;
    int rows_ = 0;
};

}  // namespace bench
