#pragma once

namespace purchasing {

// Fills the main window's openers with the purchase queries, the journal,
// the price history and the payments.
void registerQueryWindows();

}  // namespace purchasing
