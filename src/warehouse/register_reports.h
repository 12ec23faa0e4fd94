#pragma once

namespace warehouse {

// Registers the stock reports and the requisition journal with the main
// window's openers.
void registerReportWindows();

}  // namespace warehouse
