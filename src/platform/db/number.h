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

}  // namespace db
