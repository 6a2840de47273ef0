// A second copy of the game ends at once without a window of its own; before it ends, it
// asks the running copy's window to come forward, restored if it was minimised, so that
// a player who starts the game again sees it. One file per windowing system defines these;
// CMake picks it: x11/running_copy.cpp (the window of the game's class and this user,
// through the window manager), win32/running_copy.cpp (the window of the game's class),
// no_x11/running_copy.cpp (none).
#pragma once

#include <string>

// Before SDL opens its video: gives the game's window the class a second copy looks for,
// where the windowing system needs that done by hand.
void NameWindowClass();

// True when the running copy's window was found and asked to come forward; what says
// which window, or why none.
bool BringRunningCopyForward(std::string& what);
