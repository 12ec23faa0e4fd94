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

// Every amount of a document line, in every kind, window, line dialog and
// print (money, tax, amount with tax): the product of the line's values
// taken in extended precision (80-bit on this platform) and scaled to cents,
// rounded to whole cents with ties to the even neighbour. The caller passes
// the product in cents: q x p x 100, q x p x a percentage (discount or tax
// rate), money x tax rate. The tie is judged on the exact product, so
// 1 x 2.675 x 100 (the double lies just below 2.675) gives 2.67 and
// 0.25 x 0.1 x 100 (just above 2.5) gives 0.03, where a double product
// rounds to exactly 2.5 and gives 0.02.
// A kind that keeps its amounts to more places passes the product scaled to
// that many places and their number.
double lineAmount(long double cents, int decimals = 2);

}  // namespace helpers
