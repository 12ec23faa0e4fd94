// The report windows over a large history: the year statistics of sales over
// 1,000,000 sales lines, and the stock detail over 1,000,000 lines of every
// kind and 100,000 articles. Each figure stands beside its raw-SQL floor run
// straight on the driver in the same process: the GROUP BY that returns the
// same rows, and one UNION ALL aggregate over the same line tables.
//
//   bench_reports [--host HOST:PORT]   (embedded engine in a fresh temporary
//                                       folder without --host)
// Sizes: STOREMAN_BENCH_LINES (1000000), STOREMAN_BENCH_ARTICLES (100000).
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "statistics/tj_period.h"
#include "warehouse/kc_mx.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <functional>

namespace {

using bench::envInt;

double medianMs(int runs, const std::function<void()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        v.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every row of a raw statement read, as the floor.
void drain(db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(c.normalize(v));
    if (!q.exec())
        throw db::Error(QStringLiteral("raw statement failed: ") + sql);
    while (q.next()) {
    }
}

// The numbers 0..n-1 as a table (n = a thousand squared at most), made with
// the statements both engines share.
void numbers(db::Connection& c)
{
    c.exec(c.dialect().createTableSql(QStringLiteral("bench_k"), {{QStringLiteral("k"), db::ColumnType::Int}}));
    c.begin();
    for (int k = 0; k < 1000; ++k)
        c.exec(QStringLiteral("insert into bench_k(k) values(?)"), {k});
    c.commit();
    c.exec(c.dialect().createTableSql(QStringLiteral("bench_day"),
                                      {{QStringLiteral("k"), db::ColumnType::Int}, {QStringLiteral("d"), db::ColumnType::Date}}));
    c.begin();
    for (int k = 0; k < 365; ++k)
        c.exec(QStringLiteral("insert into bench_day(k,d) values(?,?)"), {k, QDate(2005, 1, 1).addDays(k)});
    c.commit();
}

// n generated lines of a line table: i runs over 0..n-1, over the year's
// days and the articles in turn.
void lines(db::Connection& c, const QString& table, const QString& columns, const QString& values, int n, int articles)
{
    c.exec(QStringLiteral("insert into ") + table + QStringLiteral("(code,date1,wz_code,") + columns +
           QStringLiteral(") select 'D'||cast(x.i/20 as text),d.d,'A'||cast(x.i%") + QString::number(articles) +
           QStringLiteral(" as text),") + values +
           QStringLiteral(" from (select a.k*1000+b.k as i from bench_k a,bench_k b where a.k*1000+b.k<") +
           QString::number(n) + QStringLiteral(") x join bench_day d on d.k=x.i%365"));
}

void figure(db::Connection& c, const char* name, double ms, int rows, const char* floorName, double floorMs)
{
    std::printf("%-10s %-52s %9.0f ms (%d rows) | floor %-28s %8.0f ms | x%.2f\n",
                c.engine() == db::Engine::Sqlite ? "SQLite" : "PostgreSQL", name, ms, rows, floorName, floorMs,
                ms / floorMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString host = argc > 2 && QLatin1String(argv[1]) == QLatin1String("--host") ? QString::fromLocal8Bit(argv[2])
                                                                                       : QString();
    const int n = envInt("STOREMAN_BENCH_LINES", 1000000);
    const int articles = envInt("STOREMAN_BENCH_ARTICLES", 100000);

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    os::writeLines(os::workFile(QStringLiteral("ip.txt")), {host.isEmpty() ? QStringLiteral(".") : host});
    {
        QSettings ini(os::workFile(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
        ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    }
    schema::installCatalogInitializer();
    Tdm1 data;
    dm1 = &data;
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    ui::setMessageHandler([](const ui::Message&) { return true; });
    db::Connection& c = *data.ADOConnection1;
    const QString catalog = QStringLiteral("vexra_bench_reports");
    bench::openCatalog(c, !host.isEmpty(), catalog);

    QElapsedTimer fill;
    fill.start();
    numbers(c);
    c.exec(QStringLiteral("insert into wzdm(code,name,shape,units) select 'A'||cast(i as text),'商品'||cast(i as text),"
                          "'M6','个' from (select a.k*1000+b.k as i from bench_k a,bench_k b) x where i<?"),
           {articles});
    c.exec(QStringLiteral("insert into ck(storename) values('一号库')"));
    // The year's sales.
    lines(c, QStringLiteral("show_all"), QStringLiteral("wz_num,wz_money,store"),
          QStringLiteral("1+x.i%7,10.5+x.i%13,'一号库'"), n, articles);
    // The other kinds of movement, about as many lines again.
    const int per = n / 13;
    for (const char* t : {"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all"})
        lines(c, QString::fromLatin1(t), QStringLiteral("wz_num,store"), QStringLiteral("1+x.i%5,'一号库'"), per, articles);
    lines(c, QStringLiteral("chg_all"), QStringLiteral("wz_num,in_store,out_store"), QStringLiteral("1,'一号库','二号库'"),
          2 * per, articles);
    for (const char* t : {"loan_all", "check_all"})
        lines(c, QString::fromLatin1(t), QStringLiteral("wz_num,store,type1"),
              QString::fromUtf8(std::strcmp(t, "loan_all") == 0 ? "1,'一号库',case when x.i%2=0 then '借出' else '借入' end"
                                                                : "1,'一号库',case when x.i%2=0 then '盘赢' else '盘亏' end"),
              2 * per, articles);
    if (c.engine() == db::Engine::Postgres)
        c.exec(QStringLiteral("analyze"));
    std::printf("catalog: %d articles, %d sales lines and %d lines of the other kinds, filled in %.1f s\n", articles, n,
                12 * per, fill.nsecsElapsed() / 1e9);

    const int runs = envInt("STOREMAN_BENCH_RUNS", 3);
    {
        statistics::Ttj_show_yearForm w;
        w.show();
        w.yearEdit->setText(QStringLiteral("2005"));
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(QStringLiteral("全部仓库")));
        w.toxf_noButton->setChecked(true);
        const double ms = medianMs(runs, [&] { w.tally(); });
        const double floor = medianMs(runs, [&] {
            drain(c, QStringLiteral("select wz_code,sum(wz_num),sum(wz_money) from show_all where date1>? and date1<? "
                                    "group by wz_code"),
                  {QDate(2004, 12, 31), QDate(2006, 1, 1)});
        });
        figure(c, "year statistics of sales", ms, w.rows(), "raw GROUP BY", floor);
    }
    {
        warehouse::Tkc_mxForm w;
        w.show();
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(QStringLiteral("全部仓库")));
        const double ms = medianMs(runs, [&] { w.tally(); });
        QStringList branches;
        for (const char* t : {"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all", "show_all", "chg_all",
                              "chg_all", "loan_all", "check_all"})
            branches << QStringLiteral("select wz_code,wz_num from %1").arg(QString::fromLatin1(t));
        const double floor = medianMs(runs, [&] {
            drain(c, QStringLiteral("select wz_code,sum(wz_num) from (%1) u group by wz_code")
                         .arg(branches.join(QStringLiteral(" union all "))));
        });
        figure(c, "stock detail, all warehouses", ms, w.rows(), "raw UNION ALL aggregate", floor);
    }
    bench::closeCatalog(c, !host.isEmpty(), catalog);
    return 0;
}
