#pragma once

namespace warehouse {

// Registers the warehouse document queries with the openers registry.
void registerQueryWindows();

}  // namespace warehouse
