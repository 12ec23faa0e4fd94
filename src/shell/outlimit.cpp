#include "outlimit.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace outlimit {

std::optional<QString> stored()
{
    try {
        db::Query q(QStringLiteral("select yes1 from function_limited where function1=?"), {kSwitch});
        q.open();
        if (q.isEmpty())
            return std::nullopt;
        return q.field(0).asString();
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

bool checksStock()
{
    // Compared here, not in SQL: text compares without regard to case there.
    const std::optional<QString> v = stored();
    return v && *v != kMayExceed;
}

}  // namespace outlimit
