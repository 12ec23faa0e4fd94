// storeman_bench_verify: the stock verification's rebuild of kc_name_all over
// lines of every kind, beside its floor: one signed movement aggregate written
// here by hand, inserted with the same rows in the same order into a table
// like kc_name_all, its unique index made after the load as the rebuild does.
//
//   storeman_bench_verify --work DIR [--host HOST:PORT]
//
// Without --host the catalog is the embedded one in DIR/data. Sizes:
// STOREMAN_BENCH_LINES (1000000 lines over every kind), STOREMAN_BENCH_ARTICLES
// (100000), 10 warehouses; STOREMAN_BENCH_RUNS repeats each figure (median).
// STOREMAN_BENCH_REUSE=1 keeps a catalog filled at the same sizes.
#include "maintenance/kc_name_all.h"
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "schema/catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::envInt;
using bench::timed;
using bench::medianOf;

using bench::BulkInsert;

const QString kCatalog = QStringLiteral("vexra_verify");
constexpr int kWarehouses = 10;

void pointAt(const QString& dir, const QString& host)
{
    QDir().mkpath(dir);
    os::writeLines(QDir(dir).filePath(QStringLiteral("ip.txt")), {host.isEmpty() ? QStringLiteral(".") : host});
    QSettings ini(QDir(dir).filePath(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
    ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    ini.sync();
    QFile::setPermissions(QDir(dir).filePath(QStringLiteral("storeman.ini")), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir);
}

QString articleCode(int n) { return QStringLiteral("A%1").arg(n + 1, 6, 10, QLatin1Char('0')); }
QString warehouse(int n) { return QStringLiteral("仓库%1").arg(n + 1); }

// Lines spread over the ten line tables (loans and stocktakes of both
// types), articles and warehouses.
void fill(db::Connection& c, int articles, int lines)
{
    db::Transaction tx(c);
    {
        BulkInsert a(c, QStringLiteral("wzdm"), {"code", "name", "shape", "units"});
        for (int i = 0; i < articles; ++i)
            a.add({articleCode(i), QStringLiteral("商品%1").arg(i + 1), QStringLiteral("规格%1").arg(i % 997),
                   QStringLiteral("个")});
        a.flush();
        BulkInsert w(c, QStringLiteral("ck"), {"storename"});
        for (int i = 0; i < kWarehouses; ++i)
            w.add({warehouse(i)});
        w.flush();
    }
    const QStringList plain{"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all", "show_all"};
    std::vector<BulkInsert> plainInserts;
    for (const QString& t : plain)
        plainInserts.emplace_back(c, t,
                                  t == QLatin1String("show_all")
                                      ? QStringList{"code", "wz_code", "wz_num", "store", "type1"}
                                      : QStringList{"code", "wz_code", "wz_num", "store"});
    BulkInsert loans(c, QStringLiteral("loan_all"), {"code", "wz_code", "wz_num", "store", "type1"});
    BulkInsert checks(c, QStringLiteral("check_all"), {"code", "wz_code", "wz_num", "store", "type1"});
    BulkInsert transfers(c, QStringLiteral("chg_all"), {"code", "wz_code", "wz_num", "out_store", "in_store"});
    for (int i = 0; i < lines; ++i) {
        const QString code = QStringLiteral("D%1").arg(i / 20 + 1, 8, 10, QLatin1Char('0'));
        const QString article = articleCode(int((qint64(i) * 7919) % articles));
        const double num = 1 + i % 5 + (i % 4) * 0.25;
        const int store = int(((quint64(i) * 2654435761u) >> 12) % kWarehouses);
        const int table = i % 10;
        if (table < 7) {
            QVariantList row{code, article, num, warehouse(store)};
            if (table == 6)
                row << QStringLiteral("销售");
            plainInserts[table].add(row);
        } else if (table == 7) {
            loans.add({code, article, num, warehouse(store), (i / 10) % 2 ? QStringLiteral("借出") : QStringLiteral("借入")});
        } else if (table == 8) {
            checks.add({code, article, num, warehouse(store), (i / 10) % 2 ? QStringLiteral("盘亏") : QStringLiteral("盘赢")});
        } else {
            transfers.add({code, article, num, warehouse(store), warehouse((store + 1) % kWarehouses)});
        }
    }
    for (auto& b : plainInserts)
        b.flush();
    loans.flush();
    checks.flush();
    transfers.flush();
    tx.commit();
}

// Lines in every line table the fill writes to.
qint64 filledLines(db::Connection& c)
{
    qint64 n = 0;
    for (const char* t : {"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all", "show_all", "loan_all",
                          "check_all", "chg_all"})
        n += c.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toLongLong();
    return n;
}

// The floor's table: kc_name_all's columns, its unique index made after the
// load.
const QString kFloorTable = QStringLiteral("bench_stock");

void createFloorTable(db::Connection& c)
{
    c.exec(c.dialect().createTableSql(kFloorTable, {{"code1", db::ColumnType::Text},
                                                    {"wz_name", db::ColumnType::Text},
                                                    {"wz_type", db::ColumnType::Text},
                                                    {"wz_unit", db::ColumnType::Text},
                                                    {"num", db::ColumnType::Float},
                                                    {"store", db::ColumnType::Text}}));
}

// Every counted line once with the sign it gives the stock, summed per
// article and listed warehouse; names from the master; in the order of the
// warehouse list, then of the article list (the bench's codes are unique in
// both).
void runFloor(db::Connection& c)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("delete from ") + kFloorTable);
    c.exec(QStringLiteral("drop index if exists bench_stock_key"));
    c.exec(QStringLiteral(
               "insert into bench_stock(code1, wz_name, wz_type, wz_unit, num, store) "
               "select m.c, coalesce(a.name, ''), coalesce(a.shape, ''), coalesce(a.units, ''), m.n, w.storename from ("
               "select c, s, sum(n) as n from ("
               "select wz_code as c, store as s, wz_num as n from in_all "
               "union all select wz_code, store, -wz_num from out_all "
               "union all select wz_code, store, -wz_num from bad_all "
               "union all select wz_code, store, wz_num from turn_all "
               "union all select wz_code, store, -wz_num from togf_all "
               "union all select wz_code, store, wz_num from toxf_all "
               "union all select wz_code, store, -wz_num from show_all "
               "union all select wz_code, in_store, wz_num from chg_all "
               "union all select wz_code, out_store, -wz_num from chg_all "
               "union all select wz_code, store, case when type1 = ? then wz_num else -wz_num end from loan_all "
               "where type1 in (?, ?) "
               "union all select wz_code, store, case when type1 = ? then wz_num else -wz_num end from check_all "
               "where type1 in (?, ?)) u group by c, s) m "
               "join ck w on w.storename = m.s left join wzdm a on a.code = m.c order by w._rid, a._rid"),
           {QStringLiteral("借入"), QStringLiteral("借入"), QStringLiteral("借出"), QStringLiteral("盘赢"),
            QStringLiteral("盘赢"), QStringLiteral("盘亏")});
    c.exec(QStringLiteral("create unique index bench_stock_key on bench_stock(code1, store)"));
    tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString work, host;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--work"))
            work = args[i + 1];
        else if (args[i] == QLatin1String("--host"))
            host = args[i + 1];
    }
    if (work.isEmpty()) {
        std::fprintf(stderr, "usage: storeman_bench_verify --work DIR [--host HOST:PORT]\n");
        return 2;
    }
    const int articles = envInt("STOREMAN_BENCH_ARTICLES", 100000);
    const int lines = envInt("STOREMAN_BENCH_LINES", 1000000);
    const int runs = envInt("STOREMAN_BENCH_RUNS", 3);
    pointAt(work, host);
    schema::installCatalogInitializer();
    try {
        db::Connection c(host.isEmpty() ? kCatalog : QStringLiteral("postgres"));
        db::Connection::setMain(&c);
        c.connect();
        bool reuse = false;
        if (c.catalogExists(kCatalog) && qEnvironmentVariableIntValue("STOREMAN_BENCH_REUSE") == 1) {
            c.disconnect();
            c.setCatalog(kCatalog);
            c.connect();
            reuse = c.scalar(QStringLiteral("select count(*) from wzdm")).toLongLong() == articles &&
                    filledLines(c) == lines;
            c.disconnect();
            c.setCatalog(host.isEmpty() ? kCatalog : QStringLiteral("postgres"));
            c.connect();
        }
        if (!reuse) {
            if (c.catalogExists(kCatalog))
                c.dropCatalog(kCatalog);
            c.createCatalog(kCatalog);
        }
        c.disconnect();
        c.setCatalog(kCatalog);
        c.connect();
        const QString engine = c.engine() == db::Engine::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        if (reuse) {
            std::printf("%-10s reused %d articles, %d lines of every kind, %d warehouses\n", qPrintable(engine), articles,
                        lines, kWarehouses);
        } else {
            const double generated = timed([&] { fill(c, articles, lines); });
            if (c.engine() == db::Engine::Postgres)
                c.exec(QStringLiteral("analyze"));
            std::printf("%-10s generated %d articles, %d lines of every kind, %d warehouses in %.1f s\n",
                        qPrintable(engine), articles, lines, kWarehouses, generated / 1000);
        }
        std::fflush(stdout);

        c.exec(QStringLiteral("drop table if exists ") + kFloorTable);
        createFloorTable(c);
        // The floor runs before and after the rebuild and the faster is
        // taken, so that neither pays alone for a cold cache.
        const double before = medianOf(runs, [&] { runFloor(c); });
        bool ok = true;
        const double rebuild = medianOf(runs, [&] {
            ok = ok && maintenance::rebuildRunningStock(c) == maintenance::Rebuild::Done;
        });
        const double floor = qMin(before, medianOf(runs, [&] { runFloor(c); }));
        const qint64 rows = c.scalar(QStringLiteral("select count(*) from kc_name_all")).toLongLong();
        const qint64 floorRows = c.scalar(QStringLiteral("select count(*) from ") + kFloorTable).toLongLong();
        const qint64 same = bench::sameRows(c, QStringLiteral("kc_name_all"), kFloorTable,
                                            {"code1", "store", "wz_name", "wz_type", "wz_unit"}, {"num"});
        std::printf("%-10s %-30s %10.1f ms | floor (hand-written insert, same rows) %9.1f ms | x%.2f | %lld rows%s%s\n",
                    qPrintable(engine), "stock verification rebuild", rebuild, floor, floor > 0 ? rebuild / floor : 0.0,
                    rows, ok ? "" : "  REBUILD FAILED",
                    same == rows && rows == floorRows
                        ? ""
                        : qPrintable(QStringLiteral("  ROWS DIFFER (floor %1, same %2)").arg(floorRows).arg(same)));
        c.exec(QStringLiteral("drop table ") + kFloorTable);
        c.disconnect();
        return ok ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        return 1;
    }
}
