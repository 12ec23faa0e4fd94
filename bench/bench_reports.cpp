// The report windows over a large history: the year statistics of sales over
// 1,000,000 sales lines, and the stock detail over 1,000,000 lines of every
// kind and 100,000 articles. Each figure stands beside its floor, run on the
// same connection: a hand-written INSERT … SELECT into a copy of the
// window's result table giving the same rows in the same order (checked),
// and beside the plain aggregate of the same lines (codes and sums only,
// read by the client) for scale.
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
#include <iterator>
#include <vector>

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

// A floor: a hand-written INSERT … SELECT into a copy of the window's
// result template that gives the same rows in the same order.
struct Compared {
    QString templ;
    QString sql;  // {t} names the copy
    QVariantList values;
    QString columns;  // compared in place, every one
};

// The window's tally beside its floor (run before and after the window, the
// faster taken) and beside the plain aggregate of the same lines; the rows
// of window and floor are checked equal.
template <class W>
void reportFigure(db::Connection& c, const char* name, W& w, int runs, const Compared& f,
                  const std::function<void()>& raw)
{
    const QString table = QStringLiteral("#T990002");
    c.dialect().createWorkTable(c, table, f.templ);
    const QString sql = QString(f.sql).replace(QStringLiteral("{t}"), table);
    auto runFloor = [&] {
        c.exec(QStringLiteral("delete from %1").arg(table));
        QElapsedTimer t;
        t.start();
        c.exec(sql, f.values);
        return t.nsecsElapsed() / 1e6;
    };
    auto floorRuns = [&] {
        std::vector<double> v;
        for (int i = 0; i < runs; ++i)
            v.push_back(runFloor());
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double before = floorRuns();
    const double ms = medianMs(runs, [&] { w.tally(); });
    const double floorMs = qMin(before, floorRuns());
    const double rawMs = medianMs(runs, raw);
    const qint64 rows = w.rows();
    const qint64 floorRows = c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
    const qint64 same = bench::sameRows(c, w.resultName(), table, f.columns);
    QStringList differ;
    if (same != rows)
        for (const QString& col : f.columns.split(QLatin1Char(',')))
            if (bench::sameRows(c, w.resultName(), table, col) != rows)
                differ << col;
    std::printf("%-10s %-30s %8.0f ms | floor (hand-written insert, same rows) %8.0f ms | x%.2f | plain aggregate %8.0f ms "
                "(x%.2f) | %lld rows%s\n",
                c.engine() == db::Engine::Sqlite ? "SQLite" : "PostgreSQL", name, ms, floorMs, ms / floorMs, rawMs,
                ms / rawMs, rows,
                same == rows && rows == floorRows ? "" : qPrintable(QStringLiteral("  ROWS DIFFER (floor %1, same %2; in %3)")
                                                                        .arg(floorRows)
                                                                        .arg(same)
                                                                        .arg(differ.join(','))));
    std::fflush(stdout);
    c.exec(QStringLiteral("drop table %1").arg(table));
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
    const bool pg = c.engine() == db::Engine::Postgres;
    // The order of codes each engine sorts cheapest by hand: SQLite's own
    // collation; on PostgreSQL the lowered text under the ICU collation,
    // which orders as citext does without lowering per comparison.
    auto byCode = [pg](const QString& column) {
        return pg ? QStringLiteral("lower(cast(%1 as text) collate \"default\") collate \"zh-x-icu\"").arg(column) : column;
    };
    // The first article row of each code, for names: on SQLite probed by
    // the code index (no earlier row of the code), on PostgreSQL hashed.
    auto named = [pg](const QString& code) {
        return pg ? QStringLiteral(" left join (select code as mc,min(_rid) as mr from wzdm group by code) f on f.mc=%1 "
                                   "left join wzdm m on m._rid=f.mr")
                        .arg(code)
                  : QStringLiteral(" left join wzdm m on m.code=%1 left join wzdm d on d.code=m.code and d._rid<m._rid "
                                   "where d._rid is null")
                        .arg(code);
    };
    {
        statistics::Ttj_show_yearForm w;
        w.show();
        w.yearEdit->setText(QStringLiteral("2005"));
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(QStringLiteral("全部仓库")));
        w.toxf_noButton->setChecked(true);
        const QString sql =
            QStringLiteral("insert into {t}(year1,month1,day1,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money) "
                           "select '2005','','',g.wz_code,coalesce(m.name,''),coalesce(m.shape,''),"
                           "coalesce(m.units,''),case when g.n<>0 then g.m/g.n else 0 end,g.n,g.m from "
                           "(select wz_code,sum(wz_num) as n,sum(wz_money) as m from show_all where date1>=? and date1<=? "
                           "group by wz_code) g%1 order by %2")
                .arg(named(QStringLiteral("g.wz_code")), byCode(QStringLiteral("g.wz_code")));
        Compared f{QStringLiteral("tj_show1"), sql, {QDate(2005, 1, 1), QDate(2005, 12, 31)},
                          QStringLiteral("year1,month1,day1,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money")};
        reportFigure(c, "year statistics of sales", w, runs, f, [&] {
            drain(c, QStringLiteral("select wz_code,sum(wz_num),sum(wz_money) from show_all where date1>=? and date1<=? "
                                    "group by wz_code"),
                  {QDate(2005, 1, 1), QDate(2005, 12, 31)});
        });
    }
    {
        warehouse::Tkc_mxForm w;
        w.show();
        w.storeBoxEnter();
        w.storeBox->setCurrentIndex(w.storeBox->findText(QStringLiteral("全部仓库")));
        struct Moved {
            const char* column;
            const char* table;
            const char* type1;
            bool adds;
        };
        const Moved moved[] = {{"in1", "in_all", nullptr, true},        {"out1", "out_all", nullptr, false},
                               {"bad1", "bad_all", nullptr, false},     {"turn1", "turn_all", nullptr, true},
                               {"togf", "togf_all", nullptr, false},    {"toxf", "toxf_all", nullptr, true},
                               {"show", "show_all", nullptr, false},    {"chg_in", "chg_all", nullptr, true},
                               {"chg_out", "chg_all", nullptr, false},  {"loan_out", "loan_all", "借出", false},
                               {"loan_in", "loan_all", "借入", true},   {"check_in", "check_all", "盘赢", true},
                               {"check_out", "check_all", "盘亏", false}};
        // Narrow rows (code, kind, quantity) from every line table, spread
        // into the kinds' columns while summing.
        QStringList branches, sums, columns, plus, minus;
        QVariantList values;
        for (int i = 0; i < int(std::size(moved)); ++i) {
            const Moved& k = moved[i];
            const QString column = QString::fromLatin1(k.column);
            QString branch = QStringLiteral("select wz_code as c,%1 as k,wz_num as n from %2").arg(i).arg(QString::fromLatin1(k.table));
            if (k.type1) {
                branch += QStringLiteral(" where type1=?");
                values << QString::fromUtf8(k.type1);
            }
            branches << branch;
            sums << QStringLiteral("sum(n) filter (where k=%1) as %2").arg(i).arg(column);
            columns << column;
            (k.adds ? plus : minus) << QStringLiteral("coalesce(s.%1,0)").arg(column);
        }
        // Half to even at three decimals, as the program rounds.
        const QString y = QStringLiteral("(((%1)-(%2))*1000.0)").arg(plus.join('+'), minus.join('+'));
        const QString fl = QStringLiteral("floor%1").arg(y);
        const QString round3 = QStringLiteral("((case when %1-%2>0.5 then %2+1 when %1-%2<0.5 then %2 "
                                              "when %2-2*floor(%2/2)=0 then %2 else %2+1 end)/1000.0)")
                                   .arg(y, fl);
        const QString sql =
            QStringLiteral("insert into {t}(store,code1,wz_name,wz_type,wz_unit,num,%1,last_num) "
                           "select '全部仓库',s.code1,coalesce(m.name,''),coalesce(m.shape,''),coalesce(m.units,''),%2,"
                           "s.%3,case when s.in1 is not null then 0 end from "
                           "(select c as code1,%4 from (%5) u group by c) s%6 order by %7")
                .arg(columns.join(','), round3, columns.join(QStringLiteral(",s.")), sums.join(','),
                     branches.join(QStringLiteral(" union all ")), named(QStringLiteral("s.code1")),
                     byCode(QStringLiteral("s.code1")));
        Compared f{QStringLiteral("kc_mx"), sql, values,
                          QStringLiteral("store,code1,wz_name,wz_type,wz_unit,num,") + columns.join(',') +
                              QStringLiteral(",last_num")};
        QStringList plain;
        for (const char* t : {"in_all", "out_all", "bad_all", "turn_all", "togf_all", "toxf_all", "show_all", "chg_all",
                              "chg_all", "loan_all", "check_all"})
            plain << QStringLiteral("select wz_code,wz_num from %1").arg(QString::fromLatin1(t));
        reportFigure(c, "stock detail, all warehouses", w, runs, f, [&] {
            drain(c, QStringLiteral("select wz_code,sum(wz_num) from (%1) u group by wz_code")
                         .arg(plain.join(QStringLiteral(" union all "))));
        });
    }
    bench::closeCatalog(c, !host.isEmpty(), catalog);
    return 0;
}
