// storeman_bench_verify: the stock verification's rebuild of kc_name_all over
// lines of every kind, beside its floor, the raw movement aggregate (the sums
// the stock detail report reads) run straight on the driver.
//
//   storeman_bench_verify --work DIR [--host HOST:PORT]
//
// Without --host the catalog is the embedded one in DIR/data. Sizes:
// STOREMAN_BENCH_LINES (1000000 lines over every kind), STOREMAN_BENCH_ARTICLES
// (100000), 10 warehouses; STOREMAN_BENCH_RUNS repeats each figure (median).
#include "maintenance/kc_name_all.h"
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "schema/catalog.h"
#include "shell/stockmoves.h"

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
        if (c.catalogExists(kCatalog))
            c.dropCatalog(kCatalog);
        c.createCatalog(kCatalog);
        c.disconnect();
        c.setCatalog(kCatalog);
        c.connect();
        const QString engine = c.engine() == db::Engine::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        const double generated = timed([&] { fill(c, articles, lines); });
        std::printf("%-10s generated %d articles, %d lines of every kind, %d warehouses in %.1f s\n", qPrintable(engine),
                    articles, lines, kWarehouses, generated / 1000);
        std::fflush(stdout);

        // Floor: the per-(article, warehouse) sums of every kind, read whole.
        const stockmoves::Statement moves = stockmoves::movementSql();
        qint64 pairs = 0;
        const double floor = medianOf(runs, [&] {
            QSqlQuery q(c.database());
            q.setForwardOnly(true);
            q.prepare(moves.sql);
            for (const QVariant& v : moves.values)
                q.addBindValue(v);
            if (!q.exec())
                throw db::Error(QStringLiteral("the aggregate failed"));
            pairs = 0;
            while (q.next())
                ++pairs;
        });
        bool ok = true;
        const double rebuild = medianOf(runs, [&] {
            ok = ok && maintenance::rebuildRunningStock(c) == maintenance::Rebuild::Done;
        });
        const qint64 rows = c.scalar(QStringLiteral("select count(*) from kc_name_all")).toLongLong();
        std::printf("%-10s %-36s %10.1f ms | floor %-28s %9.1f ms | x%.1f  (%lld stock rows of %lld pairs)%s\n",
                    qPrintable(engine), "stock verification rebuild", rebuild, "raw movement aggregate", floor,
                    floor > 0 ? rebuild / floor : 0.0, rows, pairs, ok ? "" : "  REBUILD FAILED");
        c.disconnect();
        return ok ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        return 1;
    }
}
