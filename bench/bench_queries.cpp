// bench_queries: the purchase and sales journals and document queries over a
// year of lines, each figure beside the raw query that returns the same rows,
// measured in the same run.
//
//   bench_queries --work DIR [--host HOST:PORT]
//
// Without --host the catalog is the embedded one in DIR/data. Size:
// STOREMAN_BENCH_LINES (1000000 stock-in lines and as many sales lines in
// one year, a twentieth of each as returns); STOREMAN_BENCH_RUNS pairs of a
// window's run and its floor's (3). STOREMAN_BENCH_REUSE=1 keeps a catalog
// filled at the same size. Exits 1 when a figure's rows differ from its
// floor's.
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

// The year has 365 days, so kStart plus 364 is 31 December, the end date that figure() sets and
// binds.
const QDate kStart(2025, 1, 1);
// A line count that is not a multiple of this is rounded down when filling, while the reuse test
// in main compares exact counts, so sizes should be multiples of 20.
constexpr int kLinesPerDocument = 20;

// Takes a zero-based index and gives a one-based code: 0 becomes A000001. The zero padding makes
// text order equal to numeric order.
QString article(int n) { return QStringLiteral("A%1").arg(n + 1, 6, 10, QLatin1Char('0')); }

// Documents of one kind over the year: headers, lines, and a twentieth of
// them again as returns.
void fillKind(db::Connection& c, int lines, const QString& headerTable, const QString& lineTable,
              const QString& partnerColumn, const QString& moneyColumn, const QString& returnHeader,
              const QString& returnLines, const QString& prefix)
{
    // 1000000 lines make 50000 documents.
    const int documents = lines / kLinesPerDocument;
    BulkInsert h(c, headerTable, {"code", "date1", "name1", "store", partnerColumn, "department", moneyColumn});
    // The names here set the order of the values in l.add below; change both together.
    BulkInsert l(c, lineTable, {"code", "date1", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "rate",
                                "store", "all_money"});
    BulkInsert rh(c, returnHeader, {"code", "date1", "name1", "store", partnerColumn, "department", "all_money"});
    // Return lines carry no tax rate, which is why the purchase floor reads a null rate as 0.
    BulkInsert rl(c, returnLines, {"code", "date1", "wz_code", "wz_num", "wz_price", "wz_money", "rate", "store"});
    for (int d = 0; d < documents; ++d) {
        const QString code = prefix + QStringLiteral("%1").arg(d + 1, 8, 10, QLatin1Char('0'));
        // Days wrap, so document 365 falls on 1 January again. Codes therefore do not rise with
        // the date across the whole table, and a journal ordered by date differs from insertion
        // order.
        const QDate day = kStart.addDays(d % 365);
        // Runs from C00001 to C00100, the same hundred codes that generate() puts in both partner
        // tables.
        const QString partner = QStringLiteral("C%1").arg(d % 100 + 1, 5, 10, QLatin1Char('0'));
        double total = 0;
        for (int i = 0; i < kLinesPerDocument; ++i) {
            // The running line number over all documents; quantity cycles through 1 to 5 and price
            // through 10 to 99.
            const int n = d * kLinesPerDocument + i;
            const double num = 1 + n % 5, price = 10.0 + n % 90;
            total += num * price;
            l.add({code, day, article(int((qint64(n) * 7919) % 10000)), num, price, num * price, 17.0, 100.0,
                   QStringLiteral("一库"), num * price * 1.17});
        }
        // The header follows its lines because total is summed while they are added.
        h.add({code, day, QStringLiteral("张三"), QStringLiteral("一库"), partner, QStringLiteral("采购部"), total});
        // Documents 0, 20, 40 and so on get a return, so 50000 documents give 2500 returns with
        // 50000 lines. The T prefix keeps a return's code distinct from its original's.
        if (d % 20 == 0) {
            const QString back = QStringLiteral("T") + code;
            rh.add({back, day, QStringLiteral("张三"), QStringLiteral("一库"), partner, QStringLiteral("采购部"), 10.0});
            // Each return uses the same twenty articles, A000001 to A000248 in steps of 13.
            for (int i = 0; i < kLinesPerDocument; ++i)
                rl.add({back, day, article(i * 13), 1.0, 10.0, 10.0, 100.0, QStringLiteral("一库")});
        }
    }
    h.flush();
    l.flush();
    rh.flush();
    rl.flush();
}

// Fills master data and both kinds of documents in one transaction. The article count must cover
// the modulus in fillKind, since the journal floors join articles with an inner join and would
// drop lines whose code is unknown.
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
    // The header amount goes to all_money for purchases but to wz_money for sales; the
    // documentFloor calls in main name the same columns.
    fillKind(c, lines, "in_name", "in_all", "gfdm", "all_money", "togf_name", "togf_all", "RK");
    fillKind(c, lines, "show_name", "show_all", "xfdm", "wz_money", "toxf_name", "toxf_all", "XS");
    tx.commit();
    // Gathers planner statistics once the rows are committed, so that both the windows and the
    // floors are planned against the real table sizes. Both engines accept the bare statement.
    c.exec(QStringLiteral("analyze"));
}

// The floor of a window: an INSERT ... SELECT written here by hand (never by
// the window's builder) that puts the same rows in the same order into a
// table like the window's list; {t} is that table.
struct Floor {
    // Separated by commas without spaces, because figure() splits it on the comma to get the names
    // to compare.
    QString columns;  // the list columns it fills, compared with the window's
    // Holds one start and end date pair per select, so two placeholders for a document query and
    // four for a journal.
    QString sql;
};

// Grouping leaves one row per code, so a partner code entered twice cannot multiply the rows
// joined to it.
const QString kPartner = QStringLiteral("(select code, min(unitname) as u from %1 group by code)");
// k numbers the articles in code order, letting the journals sort on an integer instead of
// comparing text for each line.
const QString kRanked = QStringLiteral("(select code, name, shape, units, dense_rank() over (order by code) as k from wzdm)");

// Builds the floor of a document query, one row per header with both end dates included. The
// department flag picks the purchase layout, which has a department column and places the amount
// before it; the sales layout ends with the amount. A header whose partner is unknown stays in the
// list with an empty name.
Floor documentFloor(const QString& header, const QString& partnerColumn, const QString& partnerTable,
                    const QString& moneyColumn, bool department)
{
    const QString name = department ? QStringLiteral("Gfmc") : QStringLiteral("Xfmc");
    const QString columns = (department ? QStringLiteral("Code,Date1,Store,%1,Money1,Department,Name1")
                                        : QStringLiteral("Code,Date1,Store,%1,Name1,Money1"))
                                .arg(name);
    // The %1 left here is the amount column, filled in below; the expressions must keep the order
    // of the names in columns.
    const QString values = department ? QStringLiteral("h.code,h.date1,h.store,coalesce(p.u,''),h.%1,h.department,h.name1")
                                      : QStringLiteral("h.code,h.date1,h.store,coalesce(p.u,''),h.name1,h.%1");
    return {columns, QStringLiteral("insert into {t} (%1) select %2 from %3 h left join %4 p on p.code = h.%5 "
                                    "where h.date1 >= ? and h.date1 <= ? order by h.code")
                         .arg(columns, values.arg(moneyColumn), header, kPartner.arg(partnerTable), partnerColumn)};
}

// Joins purchases and returns with union all, which keeps equal rows. The order is date, article,
// purchases before returns, then row id. A purchase of 1 at price 10 with 17 percent tax gives
// 11.70; a returned 1 at 10 without a rate gives -10.
Floor purchaseJournalFloor()
{
    // One half of the journal: %1 is the sort mark s, %2 the quantity, %3 and %4 the line and
    // header tables, %5 the ranked articles and %6 the partners. The dates filter on the line's
    // own date, not the header's.
    const QString part = QStringLiteral(
        "select l.date1 as d, a.k, %1 as s, l._rid as i, l.wz_code as wc, a.name as wn, a.shape as wt, a.units as wu, "
        "%2 as n, l.wz_price as pr, l.tax_rate as tr, coalesce(p.u, '') as pn, l.store as st, l.code as cd, "
        "h.department as dp, h.name1 as nm, h.explain as ex, l.remark as rm from %3 l join %4 h on h.code = l.code "
        "join %5 a on a.code = l.wz_code left join %6 p on p.code = h.gfdm where l.date1 >= ? and l.date1 <= ?");
    // Sixteen names matching the outer select by position; Gfdm receives the partner's name, not
    // the code.
    const QString columns = QStringLiteral(
        "Date1,Wz_code,Wz_name,Wz_type,Wz_Unit,Wz_num,Wz_price,Tax_Rate,all_money,Gfdm,Store,Code,department,name1,"
        "explain,Remark");
    // The benchmark's year has returns: every amount is recomputed.
    return {columns,
            QStringLiteral("insert into {t} (%1) select d,wc,wn,wt,wu,n,pr,tr,pr * n * (1 + coalesce(tr, 0) / 100.0),pn,st,"
                           "cd,dp,nm,ex,rm from (%2 union all %3) u order by d, k, s, i")
                .arg(columns,
                     part.arg("0", "l.wz_num", "in_all", "in_name", kRanked, kPartner.arg("gfdm")),
                     part.arg("1", "0 - coalesce(l.wz_num, 0)", "togf_all", "togf_name", kRanked, kPartner.arg("gfdm")))};
}

Floor salesJournalFloor()
{
    // The template has fourteen markers and is filled in two passes: nine arguments take %1 to %9,
    // then five take %10 to %14. The texts of the first pass must hold no percent marker, or the
    // second pass would fill it.
    const QString part = QStringLiteral(
        "select l.date1 as d, a.k, %1 as s, l._rid as i, l.wz_code as wc, a.name as wn, a.shape as wt, a.units as wu, "
        "%2 as n, l.wz_price as pr, l.rate as rt, %3 as tr, %4 as tm, %5 as am, %6 as fd, %7 as fh, "
        "coalesce(p.u, '') as pn, l.store as st, l.code as cd, h.department as dp, h.name1 as nm, l.remark as rm, "
        "h.explain as ex, %8 as rc, %9 as od from %10 l join %11 h on h.code = l.code "
        "join %12 a on a.code = l.wz_code left join %13 p on p.code = h.xfdm%14 where l.date1 >= ? and l.date1 <= ?");
    const QString columns = QStringLiteral(
        "reshow_date1,Date1,Wz_code,Wz_name,Wz_type,Wz_Unit,Wz_num,Wz_price,Rate,Wz_money,tax_rate,tax_money,"
        "all_money,fpdm,fphm,Xfdm,Store,Code,department,name1,Remark,explain,reshow_code");
    // The sold half also looks up the date of the document named in reshow_code. min(date1) per
    // code keeps that join to one row, and the first ten characters of the cast leave the date
    // without a time; no match gives an empty text.
    const QString sold = part.arg("0", "l.wz_num", "l.tax_rate", "l.tax_money", "l.all_money", "h.fpdm", "h.fphm",
                                  "h.reshow_code", "coalesce(substr(cast(o.date1 as varchar(30)), 1, 10), '')")
                             .arg("show_all", "show_name", kRanked, kPartner.arg("xfdm"),
                                  " left join (select code, min(date1) as date1 from reshow_name group by code) o "
                                  "on o.code = h.reshow_code");
    // Returns have no tax, invoice or reshow values here, so constants fill those places and keep
    // both halves of the union at the same column count.
    const QString back = part.arg("1", "0 - coalesce(l.wz_num, 0)", "0", "0", "0", "''", "''", "''", "''")
                             .arg("toxf_all", "toxf_name", kRanked, kPartner.arg("xfdm"), "");
    // The amount is recomputed from price, signed quantity and rate, a percentage where null
    // counts as 100: price 10, quantity 2 and rate 90 give 18.
    return {columns, QStringLiteral("insert into {t} (%1) select od,d,wc,wn,wt,wu,n,pr,rt,pr * n * coalesce(rt, 100) / 100.0,"
                                    "tr,tm,am,fd,fh,pn,st,cd,dp,nm,rm,ex,rc from (%2 union all %3) u order by d, k, s, i")
                         .arg(columns, sold, back)};
}

// The window's search beside its floor, run in turn pair by pair. False when
// the rows differ.
template <class W>
bool figure(db::Connection& c, const char* name, const Floor& floor, const std::function<void(W&)>& prepare)
{
    W w;
    w.show();
    prepare(w);
    // Set after prepare(), so the period is the full year whatever prepare did to the window.
    w.DateTimePicker1->setDate(kStart);
    w.DateTimePicker2->setDate(kStart.addDays(364));
    const QString table = QStringLiteral("#T990001");
    // Made from the window's own list template, so both tables have the same columns and types and
    // the floor pays the same cost per row.
    c.dialect().createWorkTable(c, table, w.kind().listTemplate);
    const QString sql = QString(floor.sql).replace(QStringLiteral("{t}"), table);
    const QVariantList values{kStart, kStart.addDays(364), kStart, kStart.addDays(364)};
    // Binds one date pair or two by counting question marks, so a floor's SQL must not contain one
    // inside a literal.
    const QVariantList bound = sql.count(QLatin1Char('?')) == 2 ? values.mid(0, 2) : values;
    const bench::Paired p = bench::paired(
        envInt("STOREMAN_BENCH_RUNS", 3), [&] { w.findBitBtnClick(); },
        [&] {
            // Each run starts from an empty table; without this the rows of earlier runs would
            // pile up and the counts would differ.
            c.exec(QStringLiteral("delete from %1").arg(table));
            c.exec(sql, bound);
        });
    const qint64 rows = c.scalar(QStringLiteral("select count(*) from %1").arg(w.listTable())).toLongLong();
    const qint64 floorRows = c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
    // Only the columns the floor fills are compared; others in the list are left out.
    const qint64 same = bench::sameRows(c, w.listTable(), table, floor.columns.split(QLatin1Char(',')));
    const QString differ = bench::rowsDiffer(rows, floorRows, same);
    std::printf("%-10s %-30s %9.1f ms | floor (hand-written insert, same rows) %9.1f ms | %s | %lld rows%s\n",
                c.engine() == db::Engine::Sqlite ? "SQLite" : "PostgreSQL", name, p.window, p.floor,
                qPrintable(bench::ratioText(p)), rows, qPrintable(differ));
    // Shows each figure as soon as it is done, even when the output goes to a file or pipe.
    std::fflush(stdout);
    // The next figure creates the same name from another template, so the table has to go first.
    c.exec(QStringLiteral("drop table %1").arg(table));
    return differ.isEmpty();
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which reads it to choose the platform; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    schema::installCatalogInitializer();
    const QString dir = bench::option(argc, argv, "--work");
    const QString host = bench::option(argc, argv, "--host");
    if (dir.isEmpty()) {
        std::fprintf(stderr, "usage: bench_queries --work DIR [--host HOST:PORT]\n");
        return 2;
    }
    QDir().mkpath(dir);
    os::writeLines(QDir(dir).filePath(QStringLiteral("ip.txt")), {host.isEmpty() ? QStringLiteral(".") : host});
    {
        // The enclosing block matters: QSettings writes its file at the latest when destroyed, so
        // the file exists before its permissions are set.
        QSettings ini(QDir(dir).filePath(QStringLiteral("storeman.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/login"), qEnvironmentVariable("STOREMAN_BENCH_PGUSER", "postgres"));
        ini.setValue(QStringLiteral("database/password"), qEnvironmentVariable("STOREMAN_BENCH_PGPASSWORD", "qz"));
    }
    // The file holds the database password, so only its owner may read or write it.
    QFile::setPermissions(QDir(dir).filePath(QStringLiteral("storeman.ini")), QFile::ReadOwner | QFile::WriteOwner);
    // Comes after the uses of dir above, because a relative DIR would resolve differently once the
    // current folder has changed.
    QDir::setCurrent(dir);

    // These objects live on main's stack behind global pointers and are declared after app, so
    // they outlast the windows made in figure() and are destroyed before the application object.
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    Tdm1 data;
    dm1 = &data;
    session::setOperatorName(session::kSuperUser);
    db::Connection& c = *data.ADOConnection1;
    const int lines = envInt("STOREMAN_BENCH_LINES", 1000000);
    bool same = true;
    try {
        // The test looks only at the two line counts. After a change to what generate() writes,
        // run once without reuse, or the old rows are kept.
        const bool reuse = bench::openCatalog(c, !host.isEmpty(), QStringLiteral("vexra_bench"), [&] {
            return c.scalar(QStringLiteral("select count(*) from in_all")).toLongLong() == lines &&
                   c.scalar(QStringLiteral("select count(*) from show_all")).toLongLong() == lines;
        });
        if (reuse) {
            std::printf("reused %d stock-in and %d sales lines in one year, a twentieth as returns\n", lines, lines);
        } else {
            const double ms = timed([&] { generate(c, lines); });
            std::printf("generated %d stock-in and %d sales lines in one year, a twentieth as returns, in %.1f s\n",
                        lines, lines, ms / 1000);
        }
        // The &= does not short-circuit, so later figures still run and print after one has
        // differed.
        same &= figure<Tin_cxForm>(c, "stock-in query (a year)",
                           documentFloor("in_name", "gfdm", "gfdm", "all_money", true), [](Tin_cxForm&) {});
        // Sorting by article code makes the window follow the floor's order of date, then article.
        same &= figure<Tin_lszForm>(c, "purchase journal (a year)", purchaseJournalFloor(),
                            [](Tin_lszForm& w) { w.sortBox->setText(QStringLiteral("商品代码")); });
        same &= figure<Tshow_cxForm>(c, "sales document query (a year)",
                             documentFloor("show_name", "xfdm", "xfdm", "wz_money", false), [](Tshow_cxForm&) {});
        same &= figure<Tshow_lszForm>(c, "sales journal (a year)", salesJournalFloor(),
                              [](Tshow_lszForm& w) { w.sortBox->setText(QStringLiteral("商品代码")); });
    } catch (const db::Error& e) {
        // A database error ends the run with the same exit code as differing rows; the message on
        // stderr tells them apart.
        std::fprintf(stderr, "bench failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    // A figure whose rows are not its floor's fails the run.
    return same ? 0 : 1;
}
