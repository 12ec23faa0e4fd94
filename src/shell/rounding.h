#pragma once
// Rounding of money (cents), unit prices (tenths of a cent) and currency sums.

namespace helpers {

// The value times 10^n rounded to the nearest whole number, ties to the even
// neighbour, divided by 10^n. The tie is judged on the product as a double:
// 0.125 gives 0.12 and 0.135 gives 0.14; 2.675 times 100 comes out as exactly
// 267.5 and gives 2.68, while 1.005 times 100 is 100.4999... and gives 1.0.
// NaN, infinities and values too large to hold finer digits come back
// unchanged; a result of zero is never negative zero.
double round2(double value);
double round3(double value);
double round4(double value);

// Cents of a value held in extended precision (80-bit on this platform), ties
// to even: the tie is judged on the exact product, so 1 x 2.675 (the double
// lies just below 2.675) gives 2.67 and 3 x 2.675 gives 8.02.
double round2Extended(long double value);

}  // namespace helpers
