#pragma once
// The outbound-limit switch: row can_out of function_limited. Its window is
// in the maintenance library; the save steps of every document that takes
// goods out of a warehouse read it here.
#include <QString>
#include <optional>

namespace outlimit {

inline const QString kSwitch = QStringLiteral("can_out");
inline const QString kMayExceed = QStringLiteral("Y");
inline const QString kMayNotExceed = QStringLiteral("N");

// yes1 of the can_out row; nullopt when there is none or it cannot be read.
std::optional<QString> stored();
// Whether an outbound save must first check its lines against the stock:
// a can_out row holding anything but exactly "Y" ("y" included).
bool checksStock();

}  // namespace outlimit
