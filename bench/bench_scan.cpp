// A scan at the retail counter on a large master: 100,000 articles with
// barcodes. Each scan beside the raw-SQL floor of its lookup, its test for
// a longer code beginning with it, and its work-table write.
//
//   bench_scan [articles]     (on the embedded engine in a fresh temporary folder)
#include "platform/db/connection.h"
#include "benchutil.h"
#include "platform/os/files.h"
#include "sales/show_ls.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using bench::rawRun;
using bench::timeIt;



QString barcode(int i) { return QStringLiteral("69%1").arg(i, 8, 10, QLatin1Char('0')); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int articles = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;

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

    c.begin();
    c.exec(QStringLiteral("insert into wzdm(code, name, shape, units, ck_show, rate_show, txm_code) "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                          "select 'A' || substr('000000' || i, -6, 6), '商品' || i, 'M', '个', 2.5, 100, "
                          "'69' || substr('00000000' || i, -8, 8) from n"),
           {articles});
    c.exec(QStringLiteral("insert into department(department, short) values('门市部', 'md')"));
    c.commit();
    std::printf("catalog: %d articles with barcodes\n", articles);

    Tshow_lsForm till;
    till.show();
    till.departmentBox->setText(QStringLiteral("门市部"));
    till.departmentBoxChange();
    till.storeBox->setText(QStringLiteral("一号仓"));
    till.xfmcEdit->setText(QStringLiteral("散客"));
    till.sfk_lxBox->setText(QStringLiteral("零售"));
    till.sfkBox->setText(QStringLiteral("现金"));
    till.sfk_sourceBox->setText(QStringLiteral("前台"));

    // A sale of 40 articles, each scanned twice (a new line, then one more);
    // each scan and its floor in turn.
    QSqlDatabase raw = c.database();
    const bench::Paired scan = bench::paired(
        80,
        [&](int i) {
            till.txm_codeEdit->setText(barcode(1 + (i % 40) * (articles / 40)));
            till.txm_codeEditChange();
        },
        [&](int i) {
            const QString scanned = barcode(1 + (i % 40) * (articles / 40));
            rawRun(raw, QStringLiteral("select code, name, shape, ck_show, rate_show from wzdm where txm_code=?"),
                   {scanned});
            // No longer code or barcode begins with it: the trigram index, then the prefix.
            rawRun(raw,
                   QStringLiteral("select 1 from wzdm where _rid in (select rowid from wzdm_search where wzdm_search "
                                  "match ?) and ((code like ? and code<>?) or (txm_code like ? and txm_code<>?)) limit 1"),
                   {QStringLiteral("{code txm_code} : \"%1\"").arg(scanned), scanned + QLatin1Char('%'), scanned,
                    scanned + QLatin1Char('%'), scanned});
            rawRun(raw,
                   QStringLiteral("update %1 set wz_num=wz_num where wz_code=?")
                       .arg(db::Dialect::quoteIdentifier(till.workTable())),
                   {QStringLiteral("x")});
        });
    std::printf("scan (barcode to line): %.2f ms   raw SQL floor: %.2f ms   %s\n", scan.window, scan.floor,
                qPrintable(bench::ratioText(scan)));
    return 0;
}
