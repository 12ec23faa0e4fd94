#pragma once
// What the shell puts in place at start-up: the openers of its own windows
// and the way from the login to the main window.
namespace shell {

void registerWindows();

}  // namespace shell
