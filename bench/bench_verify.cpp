// storeman_bench_verify: the stock verification's rebuild of kc_name_all over
// lines of every kind, beside its floors: a hand-written insert of the same
// rows, and the bare signed movement aggregate per article and warehouse.
//
//   storeman_bench_verify --work DIR [--host HOST:PORT]
//
// Without --host the catalog is the embedded one in DIR/data. Sizes:
// STOREMAN_BENCH_LINES (1000000 lines over every kind), STOREMAN_BENCH_ARTICLES
// (100000), 10 warehouses; STOREMAN_BENCH_RUNS pairs of the rebuild's run and
// its floor's (3). Exits 1 when the rebuild fails or its rows differ from
// the floor's.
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
            // Sales carry their kind; every twentieth is a weighed sale's
            // line, which carries none.
            if (table == 6)
                row << ((i / 10) % 20 == 19 ? QVariant() : QVariant(QStringLiteral("销售")));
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

// Every line's signed quantity at the warehouse it moves, written out by
// hand: additions positive, removals negative, transfers at both ends; a
// weighed sale's line (no kind) added its weight.
const char* const kSigned =
    "select wz_code as c, store as s, wz_num as q from in_all "
    "union all select wz_code, store, -wz_num from out_all "
    "union all select wz_code, store, -wz_num from bad_all "
    "union all select wz_code, store, wz_num from turn_all "
    "union all select wz_code, store, -wz_num from togf_all "
    "union all select wz_code, store, wz_num from toxf_all "
    "union all select wz_code, store, case when type1 is null or type1 = '' then wz_num else -wz_num end "
    "from show_all "
    "union all select wz_code, in_store, wz_num from chg_all "
    "union all select wz_code, out_store, -wz_num from chg_all "
    "union all select wz_code, store, case type1 when '借入' then wz_num else -wz_num end from loan_all "
    "where type1 in ('借入', '借出') "
    "union all select wz_code, store, case type1 when '盘赢' then wz_num else -wz_num end from check_all "
    "where type1 in ('盘赢', '盘亏')";

// The balance per article and warehouse, nothing else.
const QString kAggregate = QStringLiteral("insert into {t} (code1, store, num) select c, s, coalesce(sum(q), 0) "
                                          "from (%1) u group by c, s")
                               .arg(QString::fromUtf8(kSigned));

// The stock table's rows: warehouses of ck in its order, articles in the
// master's order (those it lacks last, by code), names from the article's
// first master row. The generated quantities need no rounding.
const QString kSameRows =
    QStringLiteral("insert into {t} (code1, wz_name, wz_type, wz_unit, num, store) "
                   "select m.c, coalesce(a.name, ''), coalesce(a.shape, ''), coalesce(a.units, ''), m.n, w.storename "
                   "from (select c, s, coalesce(sum(q), 0) as n from (%1) u group by c, s) m "
                   "join (select storename, min(_rid) as o from ck group by storename) w on w.storename = m.s "
                   "left join (select code, min(_rid) as r from wzdm group by code) f on f.code = m.c "
                   "left join wzdm a on a._rid = f.r order by w.o, coalesce(f.r, 9223372036854775807), m.c")
        .arg(QString::fromUtf8(kSigned));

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
        bench::freshCatalog(c, kCatalog);
        const QString engine = c.engine() == db::Engine::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        const double generated = timed([&] { fill(c, articles, lines); });
        std::printf("%-10s generated %d articles, %d lines of every kind, %d warehouses in %.1f s\n", qPrintable(engine),
                    articles, lines, kWarehouses, generated / 1000);
        std::fflush(stdout);

        // Floors, each a hand-written insert into a copy of the stock table
        // (never the rebuild's own statement): the bare signed aggregate per
        // article and warehouse, and the same rows as the rebuild (names,
        // order) to compare with it.
        const QString table = QStringLiteral("#T990002");
        c.dialect().createWorkTable(c, table, QStringLiteral("kc_name_all"));
        if (c.engine() == db::Engine::Postgres) {
            // The copy keeps only its row identity (LIKE ... INCLUDING ALL
            // brought the unique index along): the floor maintains no index.
            QStringList indexes;
            c.withRows(QStringLiteral("select indexname from pg_indexes where tablename = ? and indexname not like "
                                      "'%pkey'"),
                       {table}, [&indexes](QSqlQuery& q) {
                           while (q.next())
                               indexes << q.value(0).toString();
                       });
            for (const QString& ix : indexes)
                c.exec(QStringLiteral("drop index \"%1\"").arg(ix));
        }
        const QString aggregateSql = QString(kAggregate).replace(QStringLiteral("{t}"), table);
        const QString sameRowsSql = QString(kSameRows).replace(QStringLiteral("{t}"), table);
        auto floorOf = [&](const QString& sql) {
            return timed([&] {
                c.exec(QStringLiteral("delete from %1").arg(table));
                c.exec(sql);
            });
        };
        // What the stock table's unique key costs once the rows are in.
        auto keyOf = [&] {
            const double t = timed([&] { c.exec(QStringLiteral("create unique index ix_floor_stock on %1 (code1, store)")
                                                    .arg(table)); });
            c.exec(QStringLiteral("drop index ix_floor_stock"));
            return t;
        };
        // The rebuild and the same rows' floor run in turn; the bare
        // aggregate and the key stand beside for scale.
        bool ok = true;
        const bench::Paired p = bench::paired(
            runs, [&] { ok = ok && maintenance::rebuildRunningStock(c) == maintenance::Rebuild::Done; },
            [&] { floorOf(sameRowsSql); });
        std::vector<double> aggregate, key;
        for (int i = 0; i < runs; ++i) {
            aggregate.push_back(floorOf(aggregateSql));
            key.push_back(keyOf());
        }
        floorOf(sameRowsSql);
        const qint64 rows = c.scalar(QStringLiteral("select count(*) from kc_name_all")).toLongLong();
        const qint64 floorRows = c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
        const qint64 equal = c.scalar(QStringLiteral("select count(*) from kc_name_all a join %1 b on b._rid = a._rid - "
                                                     "(select min(_rid) from kc_name_all) + (select min(_rid) from %1) "
                                                     "where a.code1 = b.code1 and a.store = b.store and a.wz_name = "
                                                     "b.wz_name and a.wz_type = b.wz_type and a.wz_unit = b.wz_unit "
                                                     "and a.num = b.num")
                                          .arg(table))
                                .toLongLong();
        const double r = p.window;
        const double f = p.floor;
        const double k = bench::median(key);
        const double a = bench::median(aggregate);
        const QString differ = bench::rowsDiffer(rows, floorRows, equal);
        std::printf("%-10s %-36s %10.1f ms | floor (hand-written insert, same rows) %9.1f ms | %s | "
                    "bare signed aggregate %9.1f ms | x%.2f | same rows + unique key %9.1f ms | x%.2f | "
                    "%lld stock rows%s%s\n",
                    qPrintable(engine), "stock verification rebuild", r, f, qPrintable(bench::ratioText(p)), a,
                    a > 0 ? r / a : 0.0, f + k, f + k > 0 ? r / (f + k) : 0.0, rows, ok ? "" : "  REBUILD FAILED",
                    qPrintable(differ));
        c.disconnect();
        // A figure whose rows are not its floor's fails the run.
        return ok && differ.isEmpty() ? 0 : 1;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        return 1;
    }
}
