// The article picker on a large master: 100,000 articles and 1,000,000 rows
// of running stock (ten warehouses), and the numbering of a new article's or
// partner's code on that master. Each figure stands beside its raw-SQL
// floor: hand-written statements giving the same rows, run straight on the
// driver, each prepared afresh.
//
//   bench_picker [articles] [warehouses] [--host HOST:PORT]
//       (embedded engine in a fresh temporary folder without --host; with it,
//        a catalog of its own on that PostgreSQL server, login from
//        STOREMAN_BENCH_PGUSER / STOREMAN_BENCH_PGPASSWORD)
#include "masterdata/wzdmsel3.h"
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "platform/ui/window.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using bench::rawRun;
using bench::timeIt;



}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString host;
    if (const qsizetype at = args.indexOf(QStringLiteral("--host")); at >= 0 && at + 1 < args.size()) {
        host = args[at + 1];
        args.remove(at, 2);
    }
    const int articles = args.size() > 0 ? args[0].toInt() : 100000;
    const int stores = args.size() > 1 ? args[1].toInt() : 10;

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
    db::Connection& c = *data.ADOConnection1;
    const QString catalog = QStringLiteral("vexra_bench_picker");
    bench::openCatalog(c, !host.isEmpty(), catalog);
    const bool server = c.engine() == db::Engine::Postgres;
    session::setOperatorName(session::kSuperUser);

    QElapsedTimer fill;
    fill.start();
    c.begin();
    const QString code = QStringLiteral("'A' || substr(cast(1000000 + i as text), 2)");
    c.exec(QStringLiteral("insert into wzdm(code, name, type, shape, units, short) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "select %1, '商品' || cast(i as text), '类别' || cast(i % 50 as text), 'M' || cast(i % 7 as text), "
                          "'个', 'SP' || cast(i as text) from n")
               .arg(code),
           {articles});
    c.exec(QStringLiteral("insert into kc_name_all(code1, store, num) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?), "
                          "s(j) as (select 1 union all select j + 1 from s where j < ?) "
                          "select %1, '仓' || cast(j as text), i % 97 from n, s")
               .arg(code),
           {articles, stores});
    c.commit();
    if (server)
        c.exec(QStringLiteral("analyze"));
    std::printf("%s catalog: %d articles, %d stock rows, filled in %.0f ms\n", server ? "PostgreSQL" : "SQLite",
                articles, articles * stores, fill.nsecsElapsed() / 1e6);

    os::writeLines(os::workFile(QStringLiteral("code1.txt")), {QStringLiteral("仓3")});
    QSqlDatabase raw = c.database();
    // Code order along the code's ordered index: on the server a btree of
    // each code's first 500 characters (lowered, as citext compares), the
    // whole code breaking ties.
    const QString byCode = server ? QStringLiteral("left(lower(code::text collate \"default\") collate \"zh-x-icu\", 500), "
                                                   "lower(code::text collate \"default\") collate \"zh-x-icu\"")
                                  : QStringLiteral("code");
    const QString page = QStringLiteral("select code,name,shape,units from wzdm order by %1 limit 30 offset ?").arg(byCode);
    const QString stock =
        QStringLiteral("select code1, num from kc_name_all where code1 in (%1) and store = ? order by _rid")
            .arg(QStringList(30, QStringLiteral("?")).join(QLatin1Char(',')));
    auto codesOf = [](int first) {
        QVariantList v;
        for (int i = first; i < first + 30; ++i)
            v << QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
        v << QStringLiteral("仓3");
        return v;
    };

    // Each window step and its floor run in turn.
    TwzdmselForm3 picker;
    const bench::Paired open = bench::paired(
        9,
        [&] {
            picker.hide();
            picker.show();
        },
        [&] {
            rawRun(raw, QStringLiteral("select count(*) from wzdm"), {});
            rawRun(raw, page, {0});
            rawRun(raw, stock, codesOf(1));
        });
    const bench::Paired paging = bench::paired(
        20, [&](int) { picker.nextBitBtnClick(); },
        [&](int i) {
            rawRun(raw, page, {30 * (i + 1)});
            rawRun(raw, stock, codesOf(30 * (i + 1) + 1));
        });
    // One keystroke: the count and the first page. Short texts are read
    // through; three characters or more are answered from the trigram index
    // (on SQLite it holds the texts upper-cased).
    // SQLite's LIKE folds ASCII case as its upper() does: the columns as
    // they are. PostgreSQL: the expressions of its trigram index.
    const QString likes =
        server ? QStringLiteral("(upper(code::text) like ? or upper(name::text) like ? or upper(type::text) like ? or "
                                "upper(shape::text) like ? or upper(short::text) like ? or upper(txm_code::text) like ?)")
               : QStringLiteral("(code like ? escape '\\' or name like ? escape '\\' or "
                                "type like ? escape '\\' or shape like ? escape '\\' or "
                                "short like ? escape '\\' or txm_code like ? escape '\\')");
    // Each text typed a few times over, as a user types and corrects: a
    // server caching the statement's plan meets it again.
    auto keystroke = [&](const QStringList& texts) {
        QStringList keys;
        for (int round = 0; round < 3; ++round)
            keys += texts;
        return bench::paired(int(keys.size()), [&](int i) { picker.findEdit->setText(keys[i]); }, [&](int i) {
            const QString pattern = QStringLiteral("%") + keys[i].toUpper() + QStringLiteral("%");
            QVariantList p(6, pattern);
            QString where = QStringLiteral(" where ") + likes;
            QString count = QStringLiteral("select count(*) from wzdm") + where;
            if (keys[i].size() >= 3 && !server) {
                where = QStringLiteral(" where _rid in (select rowid from wzdm_search where wzdm_search match ?) and ") + likes;
                p.prepend(QStringLiteral("\"") + keys[i].toUpper() + QStringLiteral("\""));
                count = QStringLiteral("select count(*) from wzdm") + where;
            } else if (keys[i].size() < 3 && server) {
                // The server keeps each row's texts folded to upper case
                // in a table of their own: counted there alone.
                p = {pattern};
                count = QStringLiteral("select count(*) from wzdm_search where folded like ?");
                where = QStringLiteral(" where _rid in (select rid from wzdm_search where folded like ?)");
            }
            rawRun(raw, count, p);
            rawRun(raw, QStringLiteral("select code,name,shape,units from wzdm") + where +
                            QStringLiteral(" order by %1 limit 30 offset 0").arg(byCode),
                   p);
        });
    };
    const bench::Paired shortSearch =
        keystroke({QStringLiteral("9"), QStringLiteral("99"), QStringLiteral("A"), QStringLiteral("商品")});
    const bench::Paired longSearch = keystroke({QStringLiteral("999"), QStringLiteral("9999"), QStringLiteral("99999"),
                                                QStringLiteral("a0123"), QStringLiteral("商品12")});

    // Numbering: the next code of a category among the articles, and the
    // next partner code among partners whose codes mostly have other shapes.
    // Each reads one range of the code; its floor walks the code's ordered
    // index with the bounds lowered as the index holds them.
    const int runLength = 200;
    const int partners = std::max(articles / 10, runLength);
    c.begin();
    c.exec(QStringLiteral("insert into wzdm(code, name) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "select 'N-' || substr(cast(100000 + i as text), 2), '编号' || cast(i as text) from n"),
           {runLength});
    c.exec(QStringLiteral("insert into gfdm(code, unitname) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "select case when i <= ? then 'C' else 'P' end || substr(cast(100000 + i as text), 2), "
                          "'供应商' || cast(i as text) from n"),
           {partners, runLength});
    c.commit();
    if (server)
        c.exec(QStringLiteral("analyze"));
    const QString first = server ? QStringLiteral("left(lower(code::text collate \"default\") collate \"zh-x-icu\", 500)")
                                 : QStringLiteral("code");
    auto range = [&](const char* upper) {
        return QStringLiteral("%1 >= ? and %1 %2 ?").arg(first, QLatin1String(upper));
    };
    auto folded = [&](const QString& text) { return server ? text.toLower() : text; };
    const QString next = QStringLiteral("N-%1").arg(runLength + 1, 5, 10, QLatin1Char('0'));
    const bench::Paired articleCode = bench::paired(
        9,
        [&] {
            QString code;
            if (!helpers.codenext_wzdm(nullptr, QStringLiteral("wzdm"), QStringLiteral("N"), code) || code != next) {
                std::fprintf(stderr, "next article code: %s, not %s\n", qPrintable(code), qPrintable(next));
                std::exit(1);
            }
        },
        [&] {
            rawRun(raw, QStringLiteral("select count(*) from wzdm where code=?"), {QStringLiteral("N-00001")});
            rawRun(raw, QStringLiteral("select code from wzdm where ") + range("<"),
                   {folded(QStringLiteral("N-")), folded(QStringLiteral("N."))});
            rawRun(raw, QStringLiteral("select count(*) from wzdm where code=?"), {next});
        });
    const QString nextPartner = QStringLiteral("C%1").arg(runLength + 1, 5, 10, QLatin1Char('0'));
    const bench::Paired partnerCode = bench::paired(
        9,
        [&] {
            QString code;
            if (!helpers.codenext_gxfdm(nullptr, QStringLiteral("gfdm"), code) || code != nextPartner) {
                std::fprintf(stderr, "next partner code: %s, not %s\n", qPrintable(code), qPrintable(nextPartner));
                std::exit(1);
            }
        },
        [&] {
            rawRun(raw, QStringLiteral("select count(*) from gfdm where code=?"), {QStringLiteral("C00001")});
            rawRun(raw, QStringLiteral("select code from gfdm where %1 order by _rid desc").arg(range("<=")),
                   {folded(QStringLiteral("C00000")), folded(QStringLiteral("C99999"))});
            rawRun(raw, QStringLiteral("select code from gfdm where %1 order by %2").arg(range("<="), first),
                   {folded(QStringLiteral("C%1").arg(runLength, 5, 10, QLatin1Char('0'))), folded(QStringLiteral("C99999"))});
        });
    std::printf("%-34s %10s %12s   %s\n", server ? "picker (PostgreSQL), median ms" : "picker (SQLite), median ms",
                "window", "raw SQL floor", "ratio");
    const std::pair<const char*, const bench::Paired*> rows[] = {{"open (count, page 1, stock)", &open},
                                                                 {"next page (page, stock)", &paging},
                                                                 {"keystroke, 1-2 characters", &shortSearch},
                                                                 {"keystroke, 3 or more characters", &longSearch},
                                                                 {"next article code of a category", &articleCode},
                                                                 {"next partner code", &partnerCode}};
    for (const auto& [name, p] : rows)
        std::printf("%-34s %10.2f %12.2f   %s\n", name, p->window, p->floor, qPrintable(bench::ratioText(*p)));
    picker.hide();
    bench::closeCatalog(c, server, catalog);
    return 0;
}
