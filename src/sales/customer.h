#pragma once
// What the sales queries share: the customer as partner.
#include "documents/querywindow.h"

namespace sales {

// A query kind with the customer filter (客户, xfmcEdit, 选择).
documents::QueryKind customerQuery();

}  // namespace sales
