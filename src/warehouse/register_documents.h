#pragma once

namespace warehouse {

// Fills the main window's openers with the warehouse document windows.
void registerDocumentWindows();

}  // namespace warehouse
