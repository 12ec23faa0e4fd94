#pragma once
// How a maintenance window ends the program once its work is done: the
// backup closes the main window (whose closing writes the day's backup and
// ends the program), the restore ends the program at once, without it.
#include <functional>

namespace maintenance {

enum class Ending { CloseMainWindow, EndAtOnce };

void endProgram(Ending how);
// Tests replace the way; an empty handler restores the real one.
using EndHandler = std::function<void(Ending)>;
EndHandler setEndHandler(EndHandler handler);

}  // namespace maintenance
