#pragma once
// The stock-in document kind: tables, header, checks and messages, prints.
#include "documents/kind.h"

namespace purchasing {

const documents::Kind& inKind();

}  // namespace purchasing
