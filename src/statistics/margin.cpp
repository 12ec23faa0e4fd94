/*
 * Computes the margin on sales as percent text, either in whole percent or to two decimals taken
 * from the decimal digits.
 */
#include "margin.h"

#include "platform/db/value.h"

#include <cfenv>
#include <cmath>

namespace statistics {

QString wholeRate(double sales, double cost)
{
    if (sales == 0)
        return QStringLiteral("0%");
    // nearbyint follows the current rounding mode: 8 sold at cost 7 gives 12.5, shown as 12%.
    std::fesetround(FE_TONEAREST);
    return QString::number(static_cast<long long>(std::nearbyint((sales - cost) / sales * 100))) +
           QLatin1Char('%');
}

QString centRate(double sales, double cost)
{
    if (sales == 0)
        return QStringLiteral("0%");
    const double r = (sales - cost) * 100 / sales;
    // The decimal expansion cut after the second decimal, the third digit
    // deciding.
    const QString digits = QString::number(std::fabs(r), 'f', 9);
    // Nine decimals round off binary noise before the cut: 60 against 42.87 gives 28.550000000, so
    // 2855 cents.
    const int point = digits.indexOf(QLatin1Char('.'));
    long long cents = digits.left(point).toLongLong() * 100 + digits.mid(point + 1, 2).toLongLong();
    if (digits.at(point + 3) >= QLatin1Char('5'))
        ++cents;
    const double value = cents == 0 ? 0.0 : (r < 0 ? -1.0 : 1.0) * static_cast<double>(cents) / 100.0;
    return db::floatText(value) + QLatin1Char('%');
}

}  // namespace statistics
