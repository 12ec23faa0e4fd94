// The report windows over a large history: the year statistics of sales over
// 1,000,000 sales lines, and the stock detail over 1,000,000 lines of every
// kind and 100,000 articles. Each figure stands beside its floor, measured in
// the same run: an aggregate written here by hand (never by the window's
// builder) that inserts the same rows in the same order into a table like
// the window's result, the rows checked equal.
//
//   bench_reports [--host HOST:PORT] [--work DIR]   (embedded engine in DIR,
//                                                   or a fresh temporary folder)
// Sizes: STOREMAN_BENCH_LINES (1000000), STOREMAN_BENCH_ARTICLES (100000);
// STOREMAN_BENCH_RUNS pairs of a window's run and its floor's (3); STOREMAN_BENCH_REUSE=1
// keeps a catalog filled at the same sizes. Exits 1 when a figure's rows
// differ from its floor's.
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "documents/reportwindow.h"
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
using bench::medianOf;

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

// Every row of a statement read by the client.
void drain(db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    c.withRows(sql, values, [](QSqlQuery& q) {
        while (q.next()) {
        }
    });
}

// The order of codes each engine sorts cheapest: SQLite's own collation; on
// PostgreSQL the lowered text under the ICU collation, which orders as
// citext does without lowering both sides at every comparison.
QString byCode(db::Connection& c, const QString& column)
{
    return c.engine() == db::Engine::Postgres
               ? QStringLiteral("lower(cast(%1 as text) collate \"default\") collate \"zh-x-icu\"").arg(column)
               : column;
}

// The window's time beside its floor: the floor's INSERT ... SELECT ({t} is
// a table like the window's result) runs in turn with the window, pair by
// pair. The plain aggregate of the same lines (codes and sums only, read by
// the client) stands beside for scale. False when the rows differ.
bool figure(db::Connection& c, const char* name, documents::ReportWindow& w, int runs, const QString& floorSql,
            const QVariantList& values, const QStringList& texts, const QStringList& numbers, const QString& plainSql,
            const QVariantList& plainValues = {})
{
    const QString table = QStringLiteral("#T990002");
    c.dialect().createWorkTable(c, table, w.options().resultTemplate);
    const QString sql = QString(floorSql).replace(QStringLiteral("{t}"), table);
    const bench::Paired p = bench::paired(
        runs, [&] { w.tally(); },
        [&] {
            c.exec(QStringLiteral("delete from %1").arg(table));
            c.exec(sql, values);
        });
    const double plainMs = medianOf(runs, [&] { drain(c, plainSql, plainValues); });
    const qint64 rows = w.rows();
    const qint64 floorRows = c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
    const qint64 same = bench::sameRows(c, w.resultName(), table, texts, numbers);
    const QString differ = bench::rowsDiffer(rows, floorRows, same);
    std::printf("%-10s %-30s %9.0f ms | floor (hand-written insert, same rows) %8.0f ms | %s | plain aggregate "
                "%8.0f ms (x%.2f) | %lld rows%s\n",
                c.engine() == db::Engine::Sqlite ? "SQLite" : "PostgreSQL", name, p.window, p.floor,
                qPrintable(bench::ratioText(p)), plainMs, p.window / plainMs, rows, qPrintable(differ));
    std::fflush(stdout);
    c.exec(QStringLiteral("drop table %1").arg(table));
    return differ.isEmpty();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString host = bench::option(argc, argv, "--host");
    QString dir = bench::option(argc, argv, "--work");
    const int n = envInt("STOREMAN_BENCH_LINES", 1000000);
    const int articles = envInt("STOREMAN_BENCH_ARTICLES", 100000);

    QTemporaryDir temporary;
    if (dir.isEmpty())
        dir = temporary.path();
    bench::useWorkFolder(dir, host);
    schema::installCatalogInitializer();
    Tdm1 data;
    dm1 = &data;
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    ui::setMessageHandler([](const ui::Message&) { return true; });
    db::Connection& c = *data.ADOConnection1;
    const QString catalog = QStringLiteral("vexra_bench_reports");
    const bool reuse = bench::openCatalog(c, !host.isEmpty(), catalog, [&] {
        return c.scalar(QStringLiteral("select count(*) from wzdm")).toLongLong() == articles &&
               c.scalar(QStringLiteral("select count(*) from show_all")).toLongLong() == n;
    });

    if (reuse) {
        std::printf("catalog reused: %d articles, %d sales lines and %d lines of the other kinds\n", articles, n,
                    12 * (n / 13));
    } else {
        QElapsedTimer fill;
        fill.start();
        numbers(c);
        c.exec(QStringLiteral("insert into wzdm(code,name,shape,units) select 'A'||cast(i as text),'商品'||cast(i as text),"
                              "'M6','个' from (select a.k*1000+b.k as i from bench_k a,bench_k b) x where i<?"),
               {articles});
        c.exec(QStringLiteral("insert into ck(storename) values('一号库')"));
        // The year's sales, each line marked with its kind as the sales
        // windows store it; every twentieth a weighed sale's, which carries
        // no kind and adds its weight to the stock.
        lines(c, QStringLiteral("show_all"), QStringLiteral("wz_num,wz_money,store,type1"),
              QStringLiteral("1+x.i%7,10.5+x.i%13,'一号库',case when x.i%20<>19 then '销售' end"), n, articles);
        // The other kinds of movement, about as many lines again.
        const int per = n / 13;
        for (const char* t : {"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all"})
            lines(c, QString::fromLatin1(t), QStringLiteral("wz_num,store"), QStringLiteral("1+x.i%5,'一号库'"), per,
                  articles);
        lines(c, QStringLiteral("chg_all"), QStringLiteral("wz_num,in_store,out_store"),
              QStringLiteral("1,'一号库','二号库'"), 2 * per, articles);
        for (const char* t : {"loan_all", "check_all"})
            lines(c, QString::fromLatin1(t), QStringLiteral("wz_num,store,type1"),
                  QString::fromUtf8(std::strcmp(t, "loan_all") == 0
                                        ? "1,'一号库',case when x.i%2=0 then '借出' else '借入' end"
                                        : "1,'一号库',case when x.i%2=0 then '盘赢' else '盘亏' end"),
                  2 * per, articles);
        if (c.engine() == db::Engine::Postgres)
            c.exec(QStringLiteral("analyze"));
        std::printf("catalog: %d articles, %d sales lines and %d lines of the other kinds, filled in %.1f s\n",
                    articles, n, 12 * per, fill.nsecsElapsed() / 1e9);
    }
    std::fflush(stdout);

    const int runs = envInt("STOREMAN_BENCH_RUNS", 3);
    bool same = true;
    {
        statistics::Ttj_show_yearForm w;
        w.show();
        w.yearEdit->setText(QStringLiteral("2005"));
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(QStringLiteral("全部仓库")));
        w.toxf_noButton->setChecked(true);
        // A year's sales per article, without returns, every warehouse.
        same &= figure(c, "year statistics of sales", w, runs,
               QStringLiteral("insert into {t}(year1,month1,day1,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money) "
                              "select ?,?,?,s.c,coalesce(a.name,''),coalesce(a.shape,''),coalesce(a.units,''),"
                              "case when s.n<>0 then s.m/s.n else 0 end,s.n,s.m from "
                              "(select wz_code as c,sum(wz_num) as n,sum(wz_money) as m from show_all "
                              "where date1>=? and date1<=? group by wz_code) s "
                              "left join wzdm a on a.code=s.c order by %1")
                   .arg(byCode(c, QStringLiteral("s.c"))),
               {QStringLiteral("2005"), QString(), QString(), QDate(2005, 1, 1), QDate(2005, 12, 31)},
               {"year1", "month1", "day1", "wz_code", "wz_name", "wz_type", "wz_unit"},
               {"wz_price", "wz_num", "wz_money"},
               QStringLiteral("select wz_code,sum(wz_num),sum(wz_money) from show_all where date1>=? and date1<=? "
                              "group by wz_code"),
               {QDate(2005, 1, 1), QDate(2005, 12, 31)});
    }
    {
        warehouse::Tkc_mxForm w;
        w.show();
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(QStringLiteral("全部仓库")));
        // Each kind's lines summed per article into its own column, the
        // balance rounded to three decimals, every warehouse. A sales line
        // without a kind is a weighed sale's: its save added the weight to
        // the stock, so it counts against the sales.
        const char* const kinds[][4] = {
            {"in1", "in_all", "", "wz_num"},
            {"out1", "out_all", "", "wz_num"},
            {"bad1", "bad_all", "", "wz_num"},
            {"turn1", "turn_all", "", "wz_num"},
            {"togf", "togf_all", "", "wz_num"},
            {"toxf", "toxf_all", "", "wz_num"},
            {"show", "show_all", "", "case when type1 is null or type1='' then -wz_num else wz_num end"},
            {"chg_in", "chg_all", "", "wz_num"},
            {"chg_out", "chg_all", "", "wz_num"},
            {"loan_out", "loan_all", "借出", "wz_num"},
            {"loan_in", "loan_all", "借入", "wz_num"},
            {"check_in", "check_all", "盘赢", "wz_num"},
            {"check_out", "check_all", "盘亏", "wz_num"}};
        QStringList branches, sums, columns;
        QVariantList values{documents::kAllStores};
        for (int k = 0; k < 13; ++k) {
            const QString type = QString::fromUtf8(kinds[k][2]);
            branches << QStringLiteral("select wz_code as c,%1 as k,%2 as n from %3%4")
                            .arg(k)
                            .arg(QString::fromLatin1(kinds[k][3]), QString::fromLatin1(kinds[k][1]),
                                 type.isEmpty() ? QString() : QStringLiteral(" where type1=?"));
            if (!type.isEmpty())
                values << type;
            sums << QStringLiteral("sum(case when k=%1 then n end) as %2").arg(k).arg(QString::fromLatin1(kinds[k][0]));
            columns << QString::fromLatin1(kinds[k][0]);
        }
        const QString in = QStringLiteral("coalesce(g.in1,0)+coalesce(g.loan_in,0)+coalesce(g.turn1,0)+"
                                          "coalesce(g.chg_in,0)+coalesce(g.toxf,0)+coalesce(g.check_in,0)");
        const QString out = QStringLiteral("coalesce(g.show,0)+coalesce(g.out1,0)+coalesce(g.loan_out,0)+"
                                           "coalesce(g.togf,0)+coalesce(g.bad1,0)+coalesce(g.chg_out,0)+"
                                           "coalesce(g.check_out,0)");
        QStringList every;
        for (const char* t : {"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all", "show_all", "chg_all",
                              "chg_all", "loan_all", "check_all"})
            every << QStringLiteral("select wz_code,wz_num from %1").arg(QString::fromLatin1(t));
        const QString plain = QStringLiteral("select wz_code,sum(wz_num) from (%1) u group by wz_code")
                                  .arg(every.join(QStringLiteral(" union all ")));
        same &= figure(c, "stock detail, all warehouses", w, runs,
               QStringLiteral("insert into {t}(store,code1,wz_name,wz_type,wz_unit,num,%1,last_num) "
                              "select ?,g.c,coalesce(a.name,''),coalesce(a.shape,''),coalesce(a.units,''),"
                              "round(((%2)-(%3))*1000)/1000,g.%4,case when g.in1 is not null then 0 end from "
                              "(select c,%5 from (%6) u group by c) g left join wzdm a on a.code=g.c order by %7")
                   .arg(columns.join(','), in, out, columns.join(QStringLiteral(",g.")), sums.join(','),
                        branches.join(QStringLiteral(" union all ")), byCode(c, QStringLiteral("g.c"))),
               values, {"store", "code1", "wz_name", "wz_type", "wz_unit"},
               columns + QStringList{"num", "last_num"}, plain);
    }
    bench::closeCatalog(c, !host.isEmpty(), catalog);
    // A figure whose rows are not its floor's fails the run.
    return same ? 0 : 1;
}
