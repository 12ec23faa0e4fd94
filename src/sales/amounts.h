#pragma once
// The money of a sales line: discount and tax are percentages, every
// rounding is to the nearest whole number with ties to the even neighbour.
#include "shell/rounding.h"

#include <QString>

namespace db {
class Connection;
}

namespace sales {

struct LineAmounts {
    double money = 0;  // before tax
    double tax = 0;
    double all = 0;    // money + tax, not rounded again
};

// Round(x): nearest whole number, halves to the even neighbour. Given a
// product taken in long double (80-bit here) the tie is judged on the exact
// product: 1 x 2.675 x 100 lies below 267.5 and gives 267, where the double
// product is exactly 267.5 and gives 268.
double roundWhole(double x);
double roundWhole(long double x);
// money = Round(q*p*r)/100, tax = Round(money*t)/100 (helpers::lineAmount).
LineAmounts lineAmounts(double quantity, double price, double rate, double taxRate);
// The sum of a work-table column over the lines a save stores, rounded to
// cents (0 for none).
double columnTotal(db::Connection& c, const QString& workTable, const QString& column);

// How a kind's line money follows from quantity, price and discount.
enum class Pricing {
    Taxed,    // lineAmounts: wz_money, tax_money and all_money
    Untaxed,  // returns: Round(q*p*(r/100)*100)/100 in wz_money
    Retail,   // the counter: Round(q*p*r)/100 in wz_money, as the returns
};
// Writes the amounts of one line of the work table (by row identity) from
// its quantity, price, discount and, when taxed, tax rate.
void recomputeLine(db::Connection& c, const QString& workTable, qint64 rowId, Pricing pricing);
// Every line with an article recomputed as recomputeLine does, then the
// total of the kind's amount column (all_money taxed, else wz_money) over
// the lines stored.
double recomputeLines(db::Connection& c, const QString& workTable, Pricing pricing);

}  // namespace sales
