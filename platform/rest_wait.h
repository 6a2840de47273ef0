// Waiting at rest for the window system. One file per windowing system defines it; CMake
// picks it: on X11 a poll of the X connection and of the end signals' wake-up descriptor
// (x11/rest_wait.cpp), elsewhere SDL's own wait (no_x11/rest_wait.cpp).
#pragma once

#include <SDL.h>

// Returns when something may have arrived from the window system, or an end signal came,
// or after timeoutMs milliseconds (-1: no limit). The caller pumps SDL's events after it.
void WaitForWindowSystem(SDL_Window* window, int timeoutMs);
