/*
 * Works out the money columns of work-table lines, writes them back and totals them. recomputeLine
 * reads a single row and recomputeLines the rows with an article; both pass the values to
 * writeLine, which picks the formula by pricing and updates the row by its identity. The total is
 * read from the table after the updates, so it rests on the stored amounts.
 */
#include "amounts.h"

#include "documents/save.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "shell/rounding.h"

#include <cmath>

namespace sales {

// Adding 0.0 turns a negative zero into a plain one: -0.3 rounds to -0.0 and comes out as 0. Ties
// go to even only under the default floating-point rounding mode.
double roundWhole(double x) { return std::nearbyint(x) + 0.0; }

double roundWhole(long double x) { return double(std::nearbyintl(x)) + 0.0; }

LineAmounts lineAmounts(double quantity, double price, double rate, double taxRate)
{
    LineAmounts a;
    // The rate is a percentage, so the product is already in cents: 2 x 10 x 90 = 1800 gives
    // 18.00. Tax is then taken on this rounded money: 18.00 x 13 = 234 gives 2.34, and all is
    // 20.34.
    a.money = helpers::lineAmount(static_cast<long double>(quantity) * price * rate);
    a.tax = helpers::lineAmount(static_cast<long double>(a.money) * taxRate);
    a.all = a.money + a.tax;
    return a;
}

double columnTotal(db::Connection& c, const QString& workTable, const QString& column)
{
    return helpers::round2(documents::storedSum(c, workTable, column));
}

namespace {

// The money columns of one line from its values, as the kind prices it.
void writeLine(db::Connection& c, const QString& workTable, qint64 rowId, Pricing pricing, double quantity,
               double price, double rate, double taxRate)
{
    // Untaxed and Retail both pass this branch and write wz_money alone.
    if (pricing == Pricing::Taxed) {
        const LineAmounts a = lineAmounts(quantity, price, rate, taxRate);
        c.exec(QStringLiteral("update %1 set wz_money=?, tax_money=?, all_money=? where %2=?").arg(workTable, db::kRowId),
               {a.money, a.tax, a.all, rowId});
        return;
    }
    // Returns and the counter carry no tax; q x p x (r / 100) x 100 is q x p x r.
    const double money = helpers::lineAmount(static_cast<long double>(quantity) * price * rate);
    c.exec(QStringLiteral("update %1 set wz_money=? where %2=?").arg(workTable, db::kRowId), {money, rowId});
}

// Both forms give four columns in the same order, with a 0 under the name tax_rate where no tax
// applies. recomputeLine reads them by position, so the order must hold.
QString lineValues(Pricing pricing)
{
    return pricing == Pricing::Taxed ? QStringLiteral("wz_num, wz_price, rate, tax_rate")
                                     : QStringLiteral("wz_num, wz_price, rate, 0 as tax_rate");
}

}  // namespace

void recomputeLine(db::Connection& c, const QString& workTable, qint64 rowId, Pricing pricing)
{
    db::Query q(QStringLiteral("select %1 from %2 where %3=?").arg(lineValues(pricing), workTable, QString(db::kRowId)),
                {rowId}, &c);
    q.open();
    // A row identity that matches nothing leaves the table as it is.
    if (!q.isEmpty())
        writeLine(c, workTable, rowId, pricing, q.field(0).asDouble(), q.field(1).asDouble(), q.field(2).asDouble(),
                  q.field(3).asDouble());
}

double recomputeLines(db::Connection& c, const QString& workTable, Pricing pricing)
{
    // coalesce makes a null code count as blank; blank lines are skipped and keep the amounts they
    // have.
    db::Query q(QStringLiteral("select %1, %2 from %3 where coalesce(wz_code,'')<>'' order by %1")
                    .arg(QString(db::kRowId), lineValues(pricing), workTable),
                {}, &c);
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        writeLine(c, workTable, q.rowIdAt(row), pricing, q.valueAt(row, QStringLiteral("wz_num")).asDouble(),
                  q.valueAt(row, QStringLiteral("wz_price")).asDouble(), q.valueAt(row, QStringLiteral("rate")).asDouble(),
                  q.valueAt(row, QStringLiteral("tax_rate")).asDouble());
    return columnTotal(c, workTable, pricing == Pricing::Taxed ? QStringLiteral("all_money") : QStringLiteral("wz_money"));
}

}  // namespace sales
