#pragma once
// An amount of money in Chinese capital numerals, for the printed totals.

#include <QString>

namespace helpers {

// The amount, rounded to the cent with a half rounded away from zero, as one
// capital digit and its unit per digit, from the highest digit down to 分;
// no zero is dropped and no 整 is added: 100 reads 壹百零拾零元零角零分.
// A negative amount reads "负" and the words of its absolute value (unless it
// rounds to zero). Amounts whose rounded magnitude reaches 10^12 yuan have no
// unit for their highest digits and are refused, as are NaN and infinities:
// the result is then an empty text.
QString SmallTOBig(double amount);

}  // namespace helpers
