#pragma once
// The backup, restore and combine windows' openers, filled at start-up.
namespace maintenance {

void registerBackupWindows();

}  // namespace maintenance
