#include "number.h"

#include <cmath>

namespace db {

bool numberFits(double v) { return std::isfinite(v) && std::fabs(v) < kNumberLimit; }

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !numberFits(v))
        return std::nullopt;
    return v;
}

}  // namespace db
