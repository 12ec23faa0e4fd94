
#include "generator.h"
#include "benchutil.h"

#include "platform/db/connection.h"

#include <QDate>
#include <QVariantList>

namespace bench {
namespace {

using bench::BulkInsert;

// Multi-row INSERTs of at most this many bound values each: the SQLite
// driver looks up every parameter by position, which grows with the square
// of their number.


}  // namespace

QString documentCode(int n) { return QStringLiteral("RK%1").arg(n + 1, 8, 10, QLatin1Char('0')); }

QString articleCode(int n) { return QStringLiteral("A%1").arg(n + 1, 6, 10, QLatin1Char('0')); }

void fill(db::Connection& c, const Sizes& sizes)
{
    const QString store = QStringLiteral("一库");
    const QDate start(2024, 1, 1);
    db::Transaction tx(c);
    {
        BulkInsert articles(c, QStringLiteral("wzdm"),
                            {"code", "name", "type", "shape", "units", "ck_inprice", "ck_show"});
        for (int i = 0; i < sizes.articles; ++i)
            articles.add({articleCode(i), QStringLiteral("商品%1").arg(i + 1), QStringLiteral("C%1").arg(i % 50 + 1, 5, 10, QLatin1Char('0')),
                          QStringLiteral("规格%1").arg(i % 997), QStringLiteral("个"), 10.0 + i % 90, 15.0 + i % 90});
        articles.flush();
    }
    const int documents = sizes.lines / kLinesPerDocument;
    BulkInsert headers(c, QStringLiteral("in_name"),
                       {"code", "date1", "input_date", "name1", "store", "gfdm", "department", "all_money"});
    BulkInsert lines(c, QStringLiteral("in_all"),
                     {"code", "date1", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "store", "all_money"});
    for (int d = 0; d < documents; ++d) {
        const QString code = documentCode(d);
        const QDate day = start.addDays(d % 730);
        double total = 0;
        for (int l = 0; l < kLinesPerDocument; ++l) {
            const int line = d * kLinesPerDocument + l;
            // Spread the lines over the articles without a visible pattern.
            const int article = int((qint64(line) * 7919) % qMax(1, sizes.articles));
            const double num = 1 + line % 5;
            const double price = 10.0 + article % 90;
            total += num * price;
            lines.add({code, day, articleCode(article), num, price, num * price, 0.0, store, num * price});
        }
        headers.add({code, day, day, QStringLiteral("张三"), store, QStringLiteral("C%1").arg(d % 100 + 1, 5, 10, QLatin1Char('0')),
                     QStringLiteral("采购部"), total});
    }
    headers.flush();
    lines.flush();
    // The running stock the lines add up to.
    c.exec(QStringLiteral("INSERT INTO kc_name_all (code1, wz_name, wz_type, wz_unit, num, store) "
                          "SELECT a.wz_code, w.name, w.shape, w.units, sum(a.wz_num), a.store "
                          "FROM in_all a JOIN wzdm w ON w.code = a.wz_code "
                          "GROUP BY a.wz_code, w.name, w.shape, w.units, a.store"));
    tx.commit();
    c.exec(QStringLiteral("ANALYZE"));
}

}  // namespace bench
