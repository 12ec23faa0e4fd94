#pragma once
// Sales against their cost at the average purchase price: the rate text
// both margin windows show.
#include <QString>

namespace statistics {

// A margin rate in whole percent, ties to even ("25%"); "0%" over no
// sales.
QString wholeRate(double sales, double cost);
// A margin rate to two decimals, halves away from zero ("33.33%"); "0%"
// over no sales.
QString centRate(double sales, double cost);

}  // namespace statistics
