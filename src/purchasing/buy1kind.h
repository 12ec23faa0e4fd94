#pragma once
// The purchase order kind: tables, header, checks and messages, its print.
#include "documents/kind.h"

namespace purchasing {

inline const QString kOrderCompleted = QStringLiteral("已完成");

const documents::Kind& buy1Kind();

}  // namespace purchasing
