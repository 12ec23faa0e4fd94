#include "number.h"

#include <cmath>

namespace db {

bool numberFits(double v) { return std::isfinite(v) && std::fabs(v) < kNumberLimit; }

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !numberFits(v))
        return std::nullopt;
    return v;
}

int compareNumbers(double a, double b)
{
    const double tolerance = std::fmax(kNumberTolerance, 1e-15 * std::fmax(std::fabs(a), std::fabs(b)));
    if (std::fabs(a - b) <= tolerance)
        return 0;
    return a < b ? -1 : 1;
}

namespace {
QString toleranceSql(const QString& a, const QString& b)
{
    const QString larger = QStringLiteral("(case when abs(%1)>abs(%2) then abs(%1) else abs(%2) end)").arg(a, b);
    return QStringLiteral("(case when %1*1e-15>%2 then %1*1e-15 else %2 end)")
        .arg(larger, QString::number(kNumberTolerance, 'g', 17));
}
}  // namespace

QString exceedsSql(const QString& a, const QString& b)
{
    return QStringLiteral("((%1)-(%2) > %3)").arg(a, b, toleranceSql(a, b));
}

QString nonZeroSql(const QString& a)
{
    // Against 0 the tolerance is the absolute one: 1e-15 of |a| never reaches |a|.
    return QStringLiteral("(abs(%1) > %2)").arg(a, QString::number(kNumberTolerance, 'g', 17));
}

}  // namespace db
