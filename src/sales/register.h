#pragma once

namespace sales {

// Fills the main window's openers with the sales queries, the journal, the
// price history and the receipts.
void registerWindows();

}  // namespace sales
