#pragma once
// The three stock-in prints (TinprintForm A4, Tinprint1Form 22X14,
// Tinprint3Form 22X9), as layouts.
#include "documents/printlayout.h"

namespace purchasing {

QList<documents::PrintLayout> inPrints();

}  // namespace purchasing
