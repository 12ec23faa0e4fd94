/*
 * Pins the rounding helpers to exact doubles: ties are decided on the floating-point product of
 * value and scale, half to even, not on the decimal text. One table drives the two-, three- and
 * four-digit helpers through a function pointer, and two further tests cover the sign of zero and
 * huge, infinite or NaN input.
 */
#include "shell/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RoundCase {
    double (*round)(double);
    double value;
    double expected;
};

TEST(Rounding, TiesGoToTheEvenNeighbourOfTheProduct)
{
    const RoundCase cases[] = {
        {helpers::round2, 0.125, 0.12},   // 12.5 -> 12
        {helpers::round2, 0.375, 0.38},   // 37.5 -> 38
        {helpers::round2, 0.135, 0.14},   // product is 13.5 exactly
        {helpers::round2, 2.675, 2.68},   // product is 267.5 exactly
        {helpers::round2, 1.005, 1.0},    // product is 100.4999...
        {helpers::round2, -0.125, -0.12},
        {helpers::round2, 12.344, 12.34},
        {helpers::round2, 12.346, 12.35},
        {helpers::round2, 100.0, 100.0},
        {helpers::round3, 0.0625, 0.062},
        {helpers::round3, 0.1875, 0.188},
        {helpers::round3, 2.0005, 2.001},  // product is 2000.5000000000002
        {helpers::round4, 0.03125, 0.0312},
        {helpers::round4, 1.23456, 1.2346},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.round(c.value), c.expected) << c.value;
}

TEST(Rounding, ZeroIsNeverNegative)
{
    // The product is -0.25, which rounds to a negative zero unless the sign is dropped.
    EXPECT_FALSE(std::signbit(helpers::round2(-0.0025)));
    EXPECT_FALSE(std::signbit(helpers::round3(-0.0001)));
    EXPECT_FALSE(std::signbit(helpers::round2(-0.0)));
}

TEST(Rounding, ValuesWithoutFinerDigitsComeBackUnchanged)
{
    // Doubles this large have no fractional bits, so rounding must not disturb them.
    const double big = 123456789012345678.0;
    EXPECT_EQ(helpers::round2(big), big);
    EXPECT_EQ(helpers::round4(1e300), 1e300);
    EXPECT_EQ(helpers::round2(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
    // NaN compares unequal to itself, so equality cannot be used here.
    EXPECT_TRUE(std::isnan(helpers::round3(std::nan(""))));
}

}  // namespace
