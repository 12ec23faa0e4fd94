#pragma once
// What the shell puts in place at start-up: the openers of its own windows
// and the way from the login to the main window.
namespace os {
class SingleInstance;
}

namespace shell {

void registerWindows();

// Another copy already runs on this desktop: says so and answers true, after
// which this copy ends without showing a window.
bool refuseSecondCopy(const os::SingleInstance& guard);

}  // namespace shell
