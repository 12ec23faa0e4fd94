#pragma once
// The bound on every number the program takes in or computes for storing:
// quantities, prices, rates and the amounts made from them stay below it in
// magnitude. Below it a double still holds cents and prints in plain digits.
#include <QString>
#include <optional>

namespace db {

inline constexpr double kNumberLimit = 1e15;

// True when v is finite and |v| < kNumberLimit.
bool numberFits(double v);
// The text, as a whole, as a number within the bound ('.' as separator,
// spaces around allowed); nothing when it is not one.
std::optional<double> readNumber(const QString& text);

// Quantities and amounts compare as the decimals they stand for, not as the
// binary sums that hold them: below the bound a double keeps about fifteen
// significant digits, so two values closer than that (1e-15 of the larger
// one, and at least kNumberTolerance, which covers what summing small values
// leaves over) are equal, and 0.1 + 0.2 equals 0.3. -1, 0 or +1.
inline constexpr double kNumberTolerance = 1e-9;
int compareNumbers(double a, double b);
inline bool numberExceeds(double a, double b) { return compareNumbers(a, b) > 0; }
inline bool sameNumber(double a, double b) { return compareNumbers(a, b) == 0; }
// The same comparison in SQL, over two number expressions (each used more
// than once, so keep them cheap): "a exceeds b", and "a is not 0".
QString exceedsSql(const QString& a, const QString& b);
QString nonZeroSql(const QString& a);

}  // namespace db
