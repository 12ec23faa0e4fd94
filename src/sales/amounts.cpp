#include "amounts.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "shell/rounding.h"

#include <cmath>

namespace sales {

double roundWhole(double x) { return std::nearbyint(x) + 0.0; }

double roundWhole(long double x) { return double(std::nearbyintl(x)) + 0.0; }

LineAmounts lineAmounts(double quantity, double price, double rate, double taxRate)
{
    LineAmounts a;
    a.money = roundWhole(static_cast<long double>(quantity) * price * rate) / 100.0;
    a.tax = roundWhole(static_cast<long double>(a.money) * taxRate) / 100.0;
    a.all = a.money + a.tax;
    return a;
}

double columnTotal(db::Connection& c, const QString& workTable, const QString& column)
{
    return helpers::round2(c.scalar(QStringLiteral("select sum(%1) from %2").arg(column, workTable)).toDouble());
}

void recomputeLine(db::Connection& c, const QString& workTable, qint64 rowId, bool taxed)
{
    db::Query q(QStringLiteral("select wz_num, wz_price, rate%1 from %2 where %3=?")
                    .arg(taxed ? QStringLiteral(", tax_rate") : QString(), workTable, QString(db::kRowId)),
                {rowId}, &c);
    q.open();
    if (q.isEmpty())
        return;
    const double quantity = q.field(0).asDouble();
    const double price = q.field(1).asDouble();
    const double rate = q.field(2).asDouble();
    if (!taxed) {
        // Returns carry no tax: Round(q*p*(r/100)*100)/100.
        const double money = roundWhole(quantity * price * (rate / 100.0) * 100.0) / 100.0;
        c.exec(QStringLiteral("update %1 set wz_money=? where %2=?").arg(workTable, db::kRowId), {money, rowId});
        return;
    }
    const LineAmounts a = lineAmounts(quantity, price, rate, q.field(3).asDouble());
    c.exec(QStringLiteral("update %1 set wz_money=?, tax_money=?, all_money=? where %2=?").arg(workTable, db::kRowId),
           {a.money, a.tax, a.all, rowId});
}

}  // namespace sales
