#pragma once

namespace statistics {

// Registers the statistics windows with the main window's openers.
void registerWindows();

}  // namespace statistics
