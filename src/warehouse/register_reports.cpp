#include "register_reports.h"

#include "shell/openers.h"

namespace warehouse {

void registerReportWindows() {}

}  // namespace warehouse
