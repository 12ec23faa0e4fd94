#pragma once

namespace purchasing {

// Fills the main window's openers with the purchasing windows.
void registerWindows();

}  // namespace purchasing
