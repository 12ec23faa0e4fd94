#pragma once
// The return-to-supplier kind: goods sent back for a refund leave the
// warehouse; tables, checks and messages, prints.
#include "documents/kind.h"

namespace purchasing {

const documents::Kind& togfKind();

}  // namespace purchasing
