#include "rounding.h"

#include <QtGlobal>

#include <cfenv>
#include <cmath>

namespace helpers {
namespace {

double roundTo(double value, double scale)
{
    const double scaled = value * scale;
    // From 2^52 on every double is whole: nothing finer left to round, and
    // dividing back could move the value by an ulp.
    if (!(std::fabs(scaled) < 4503599627370496.0))
        return value;
    // The program never leaves the default mode, where nearbyint ties to even.
    Q_ASSERT(std::fegetround() == FE_TONEAREST);
    // + 0.0 turns -0.0 into 0.0, so a rounded-away small loss never prints "-0.00".
    return std::nearbyint(scaled) / scale + 0.0;
}

}  // namespace

double round2(double value)
{
    return roundTo(value, 100.0);
}

double round3(double value)
{
    return roundTo(value, 1000.0);
}

double round4(double value)
{
    return roundTo(value, 10000.0);
}

double lineAmount(long double cents, int decimals)
{
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    if (!(std::fabs(cents) < 9223372036854775808.0L))  // 2^63: whole already
        return double(cents / scale);
    Q_ASSERT(std::fegetround() == FE_TONEAREST);
    return double(std::nearbyintl(cents)) / scale + 0.0;
}

}  // namespace helpers
