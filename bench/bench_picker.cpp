// The article picker on a large master: 100,000 articles and 1,000,000 rows
// of running stock (ten warehouses). Each figure stands beside the raw-SQL
// floor of the same statements, run straight on the driver.
//
//   bench_picker [articles] [warehouses]     (on the embedded engine in a
//                                              fresh temporary folder)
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
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using bench::rawRun;
using bench::timeIt;



}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articles = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int stores = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 10;

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    os::writeLines(os::workFile(QStringLiteral("ip.txt")), {QStringLiteral(".")});
    schema::installCatalogInitializer();
    Tdm1 data;
    dm1 = &data;
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    db::Connection& c = *data.ADOConnection1;
    c.connect();
    session::setOperatorName(session::kSuperUser);

    QElapsedTimer fill;
    fill.start();
    c.begin();
    c.exec(QStringLiteral("insert into wzdm(code, name, type, shape, units, short) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "select 'A' || substr('000000' || i, -6, 6), '商品' || i, '类别' || (i % 50), 'M' || (i % 7), '个', 'SP' || i from n"),
           {articles});
    c.exec(QStringLiteral("insert into kc_name_all(code1, store, num) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?), "
                          "s(j) as (select 1 union all select j + 1 from s where j < ?) "
                          "select 'A' || substr('000000' || i, -6, 6), '仓' || j, i % 97 from n, s"),
           {articles, stores});
    c.commit();
    std::printf("catalog: %d articles, %d stock rows, filled in %.0f ms\n", articles, articles * stores,
                fill.nsecsElapsed() / 1e6);

    os::writeLines(os::workFile(QStringLiteral("code1.txt")), {QStringLiteral("仓3")});
    QSqlDatabase raw = c.database();
    const QString page = QStringLiteral("select code,name,shape,units from wzdm order by code limit 30 offset ?");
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

    TwzdmselForm3 picker;
    const double open = timeIt(9, [&](int) {
        picker.hide();
        picker.show();
    });
    const double openFloor = timeIt(9, [&](int) {
        rawRun(raw, QStringLiteral("select count(*) from wzdm"), {});
        rawRun(raw, page, {30, 0});
        rawRun(raw, stock, codesOf(1));
    });
    const double paging = timeIt(20, [&](int) { picker.nextBitBtnClick(); });
    const double pagingFloor = timeIt(20, [&](int i) {
        rawRun(raw, page, {30, 30 * (i + 1)});
        rawRun(raw, stock, codesOf(30 * (i + 1) + 1));
    });
    // One keystroke: the count and the first page. Short texts are read
    // through; three characters or more are answered from the trigram index.
    // SQLite's LIKE folds ASCII case as its upper() does: the columns as
    // they are.
    const QString likes = QStringLiteral("(code like ? escape '\\' or name like ? escape '\\' or "
                                         "type like ? escape '\\' or shape like ? escape '\\' or "
                                         "short like ? escape '\\' or txm_code like ? escape '\\')");
    auto keystroke = [&](const QStringList& keys, double& window, double& floor) {
        window = timeIt(int(keys.size()), [&](int i) { picker.findEdit->setText(keys[i]); });
        floor = timeIt(int(keys.size()), [&](int i) {
            QVariantList p(6, QStringLiteral("%") + keys[i] + QStringLiteral("%"));
            QString where = QStringLiteral(" where ") + likes;
            if (keys[i].size() >= 3) {
                where = QStringLiteral(" where _rid in (select rowid from wzdm_search where wzdm_search match ?) and ") + likes;
                p.prepend(QStringLiteral("\"") + keys[i] + QStringLiteral("\""));
            }
            rawRun(raw, QStringLiteral("select count(*) from wzdm") + where, p);
            rawRun(raw, QStringLiteral("select code,name,shape,units from wzdm") + where +
                            QStringLiteral(" order by code limit 30 offset 0"),
                   p);
        });
    };
    double shortSearch = 0, shortFloor = 0, longSearch = 0, longFloor = 0;
    keystroke({QStringLiteral("9"), QStringLiteral("99"), QStringLiteral("A"), QStringLiteral("商品")}, shortSearch, shortFloor);
    keystroke({QStringLiteral("999"), QStringLiteral("9999"), QStringLiteral("99999"), QStringLiteral("a0123"),
               QStringLiteral("商品12")},
              longSearch, longFloor);
    std::printf("%-34s %10s %12s\n", "picker, median ms", "window", "raw SQL floor");
    std::printf("%-34s %10.2f %12.2f\n", "open (count, page 1, stock)", open, openFloor);
    std::printf("%-34s %10.2f %12.2f\n", "next page (page, stock)", paging, pagingFloor);
    std::printf("%-34s %10.2f %12.2f\n", "keystroke, 1-2 characters", shortSearch, shortFloor);
    std::printf("%-34s %10.2f %12.2f\n", "keystroke, 3 or more characters", longSearch, longFloor);
    picker.hide();
    return 0;
}
