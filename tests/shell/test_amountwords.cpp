/*
 * Checks how money amounts are worded in formal Chinese numerals by comparing whole strings. The
 * tests take the helper through plain values, rounding to the cent, negative amounts and values it
 * turns away, which come back as an empty string.
 */
#include "shell/amountwords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SmallTOBig, EveryDigitStandsWithItsUnit)
{
    // The unit character belongs to the digit's position: thousands take 仟 but ten-millions take
    // 千, and 12345678.9 shows both. Keep the literals exact.
    const struct {
        double amount;
        const char16_t* words;
    } cases[] = {
        {0, u"零元零角零分"},
        {0.5, u"零元伍角零分"},
        {12.34, u"壹拾贰元叁角肆分"},
        {100, u"壹百零拾零元零角零分"},
        {1005.07, u"壹仟零百零拾伍元零角柒分"},
        {105000, u"壹拾零万伍仟零百零拾零元零角零分"},
        {12345678.9, u"壹千贰佰叁拾肆万伍仟陆百柒拾捌元玖角零分"},
        {100000000, u"壹亿零千零佰零拾零万零仟零百零拾零元零角零分"},
        {999999999999.99, u"玖千玖佰玖十玖亿玖千玖佰玖拾玖万玖仟玖百玖拾玖元玖角玖分"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpers::SmallTOBig(c.amount), QString::fromUtf16(c.words)) << c.amount;
}

TEST(SmallTOBig, HalfACentRoundsAwayFromZero)
{
    EXPECT_EQ(helpers::SmallTOBig(0.125), QString::fromUtf16(u"零元壹角叁分"));
    // As a double, 2.675 lies just below its decimal value, yet 捌分 is expected, so rounding has to
    // follow the decimal reading.
    EXPECT_EQ(helpers::SmallTOBig(2.675), QString::fromUtf16(u"贰元陆角捌分"));
    EXPECT_EQ(helpers::SmallTOBig(0.124), QString::fromUtf16(u"零元壹角贰分"));
    EXPECT_EQ(helpers::SmallTOBig(9.995), QString::fromUtf16(u"壹拾零元零角零分"));
    EXPECT_EQ(helpers::SmallTOBig(1e-300), QString::fromUtf16(u"零元零角零分"));
}

TEST(SmallTOBig, NegativeAmountReadsWithPrefix)
{
    EXPECT_EQ(helpers::SmallTOBig(-12.34), QString::fromUtf16(u"负壹拾贰元叁角肆分"));
    EXPECT_EQ(helpers::SmallTOBig(-0.125), QString::fromUtf16(u"负零元壹角叁分"));
    // Nothing left after rounding: no sign.
    EXPECT_EQ(helpers::SmallTOBig(-0.004), QString::fromUtf16(u"零元零角零分"));
    EXPECT_EQ(helpers::SmallTOBig(-0.0), QString::fromUtf16(u"零元零角零分"));
}

TEST(SmallTOBig, AmountsWithoutUnitsAreRefused)
{
    // The highest unit is 千 before 亿, which gives twelve integer digits; 10^12 needs a thirteenth.
    EXPECT_TRUE(helpers::SmallTOBig(1e12).isEmpty());
    EXPECT_TRUE(helpers::SmallTOBig(-1e12).isEmpty());
    EXPECT_TRUE(helpers::SmallTOBig(999999999999.996).isEmpty());  // rounds up to 10^12
    EXPECT_TRUE(helpers::SmallTOBig(std::nan("")).isEmpty());
    EXPECT_TRUE(helpers::SmallTOBig(HUGE_VAL).isEmpty());
}

}  // namespace
