// bench_queries: the purchase and sales journals and document queries over a
// year of lines, each figure beside the raw query that returns the same rows,
// measured in the same run.
//
//   bench_queries --work DIR [--host HOST:PORT]
//
// Without --host the catalog is the embedded one in DIR/data. Size:
// STOREMAN_BENCH_LINES (1000000 stock-in lines and as many sales lines in
// one year, a twentieth of each as returns).
#include "documents/querywindow.h"
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "purchasing/in_cx.h"
#include "purchasing/in_lsz.h"
#include "sales/show_cx.h"
#include "sales/show_lsz.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

namespace {

using bench::envInt;
using bench::timed;

using bench::BulkInsert;

const QDate kStart(2025, 1, 1);
constexpr int kLinesPerDocument = 20;

QString article(int n) { return QStringLiteral("A%1").arg(n + 1, 6, 10, QLatin1Char('0')); }

// Documents of one kind over the year: headers, lines, and a twentieth of
// them again as returns.
void fillKind(db::Connection& c, int lines, const QString& headerTable, const QString& lineTable,
              const QString& partnerColumn, const QString& moneyColumn, const QString& returnHeader,
              const QString& returnLines, const QString& prefix)
{
    const int documents = lines / kLinesPerDocument;
    BulkInsert h(c, headerTable, {"code", "date1", "name1", "store", partnerColumn, "department", moneyColumn});
    BulkInsert l(c, lineTable, {"code", "date1", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "rate",
                                "store", "all_money"});
    BulkInsert rh(c, returnHeader, {"code", "date1", "name1", "store", partnerColumn, "department", "all_money"});
    BulkInsert rl(c, returnLines, {"code", "date1", "wz_code", "wz_num", "wz_price", "wz_money", "rate", "store"});
    for (int d = 0; d < documents; ++d) {
        const QString code = prefix + QStringLiteral("%1").arg(d + 1, 8, 10, QLatin1Char('0'));
        const QDate day = kStart.addDays(d % 365);
        const QString partner = QStringLiteral("C%1").arg(d % 100 + 1, 5, 10, QLatin1Char('0'));
        double total = 0;
        for (int i = 0; i < kLinesPerDocument; ++i) {
            const int n = d * kLinesPerDocument + i;
            const double num = 1 + n % 5, price = 10.0 + n % 90;
            total += num * price;
            l.add({code, day, article(int((qint64(n) * 7919) % 10000)), num, price, num * price, 17.0, 100.0,
                   QStringLiteral("一库"), num * price * 1.17});
        }
        h.add({code, day, QStringLiteral("张三"), QStringLiteral("一库"), partner, QStringLiteral("采购部"), total});
        if (d % 20 == 0) {
            const QString back = QStringLiteral("T") + code;
            rh.add({back, day, QStringLiteral("张三"), QStringLiteral("一库"), partner, QStringLiteral("采购部"), 10.0});
            for (int i = 0; i < kLinesPerDocument; ++i)
                rl.add({back, day, article(i * 13), 1.0, 10.0, 10.0, 100.0, QStringLiteral("一库")});
        }
    }
    h.flush();
    l.flush();
    rh.flush();
    rl.flush();
}

void generate(db::Connection& c, int lines)
{
    db::Transaction tx(c);
    BulkInsert a(c, QStringLiteral("wzdm"), {"code", "name", "shape", "units", "txm_code"});
    for (int i = 0; i < 10000; ++i)
        a.add({article(i), QStringLiteral("商品%1").arg(i + 1), QStringLiteral("规格%1").arg(i % 97), QStringLiteral("个"),
               QStringLiteral("69%1").arg(i, 8, 10, QLatin1Char('0'))});
    a.flush();
    for (const QString& t : {QStringLiteral("gfdm"), QStringLiteral("xfdm")}) {
        BulkInsert p(c, t, {"code", "unitname"});
        for (int i = 0; i < 100; ++i)
            p.add({QStringLiteral("C%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("单位%1").arg(i + 1)});
        p.flush();
    }
    fillKind(c, lines, "in_name", "in_all", "gfdm", "all_money", "togf_name", "togf_all", "RK");
    fillKind(c, lines, "show_name", "show_all", "xfdm", "wz_money", "toxf_name", "toxf_all", "XS");
    tx.commit();
    c.exec(QStringLiteral("analyze"));
}

// Reads every row of a statement, as a client showing them all would.
int readAll(db::Connection& c, const QString& sql, const QVariantList& values)
{
    int rows = 0;
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(c.normalize(v));
    if (!q.exec())
        throw db::Error(QStringLiteral("raw statement failed"));
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i, ++rows)
            q.value(i);
    return rows / qMax(1, columns);
}

template <class W>
void figure(db::Connection& c, const char* name, const std::function<void(W&)>& prepare)
{
    W w;
    w.show();
    prepare(w);
    w.DateTimePicker1->setDate(kStart);
    w.DateTimePicker2->setDate(kStart.addDays(364));
    const documents::QueryFilters f = w.filters();
    // The raw floor: the same rows selected and read, without the window.
    QString select;
    QVariantList values;
    const documents::QueryKind& k = w.kind();
    if (!k.sources.isEmpty()) {
        QStringList parts, cols;
        for (const auto& fc : k.sources.first().fill)
            cols << fc.column;
        for (int i = 0; i < k.sources.size(); ++i)
            parts << documents::journalSourceSql(c, k, i, f, values);
        select = QStringLiteral("select %1 from (%2) x order by Date1, Wz_code, src_, tie_, rid_")
                     .arg(cols.join(QLatin1Char(',')), parts.join(QStringLiteral(" union all ")));
    } else {
        const documents::QuerySql q = documents::searchSql(c, k, QStringLiteral("x"), f);
        select = q.sql.mid(q.sql.indexOf(QStringLiteral(" select ")));
        values = q.values;
    }
    // The floor is read before and after the window's run and the faster
    // taken, so that neither pays alone for a cold cache.
    int rows = 0;
    const double before = timed([&] { rows = readAll(c, select, values); });
    const double window = timed([&] { w.findBitBtnClick(); });
    const double floor = qMin(before, timed([&] { readAll(c, select, values); }));
    std::printf("%-10s %-30s %9.1f ms | floor (same rows, raw select) %9.1f ms | x%.2f | %d rows\n",
                c.engine() == db::Engine::Sqlite ? "SQLite" : "PostgreSQL", name, window, floor,
                floor > 0 ? window / floor : 0.0, rows);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    schema::installCatalogInitializer();
    QString dir, host;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--work"))
            dir = QString::fromLocal8Bit(argv[++i]);
        else if (QLatin1String(argv[i]) == QLatin1String("--host"))
            host = QString::fromLocal8Bit(argv[++i]);
    }
    if (dir.isEmpty()) {
        std::fprintf(stderr, "usage: bench_queries --work DIR [--host HOST:PORT]\n");
        return 2;
    }
    QDir().mkpath(dir);
    os::writeLines(QDir(dir).filePath(QStringLiteral("ip.txt")), {host.isEmpty() ? QStringLiteral(".") : host});
    {
        QSettings ini(QDir(dir).filePath(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
        ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    }
    QFile::setPermissions(QDir(dir).filePath(QStringLiteral("storeman.ini")), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir);

    TgrobalsForm helpers;
    grobalsForm = &helpers;
    Tdm1 data;
    dm1 = &data;
    session::setOperatorName(session::kSuperUser);
    db::Connection& c = *data.ADOConnection1;
    const int lines = envInt("STOREMAN_BENCH_LINES", 1000000);
    try {
        c.setCatalog(host.isEmpty() ? QStringLiteral("vexra") : QStringLiteral("postgres"));
        c.connect();
        c.disconnect();
        if (c.catalogExists(QStringLiteral("vexra_bench")))
            c.dropCatalog(QStringLiteral("vexra_bench"));
        c.createCatalog(QStringLiteral("vexra_bench"));
        c.setCatalog(QStringLiteral("vexra_bench"));
        c.connect();
        const double ms = timed([&] { generate(c, lines); });
        std::printf("generated %d stock-in and %d sales lines in one year, a twentieth as returns, in %.1f s\n", lines,
                    lines, ms / 1000);
        figure<Tin_cxForm>(c, "stock-in query (a year)", [](Tin_cxForm&) {});
        figure<Tin_lszForm>(c, "purchase journal (a year)", [](Tin_lszForm& w) { w.sortBox->setText(QStringLiteral("商品代码")); });
        figure<Tshow_cxForm>(c, "sales document query (a year)", [](Tshow_cxForm&) {});
        figure<Tshow_lszForm>(c, "sales journal (a year)", [](Tshow_lszForm& w) { w.sortBox->setText(QStringLiteral("商品代码")); });
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
