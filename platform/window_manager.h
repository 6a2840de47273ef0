// What the window manager does to the window that SDL does not pass on as a window event:
// it takes the window into a frame of its own (a reparent, as when it starts after the
// game), maps it, or sets its fullscreen state from its own menu or keys. One file per
// windowing system defines these; CMake picks it.
#pragma once

#include <SDL.h>

enum class WindowManagerNews {
    Nothing,
    Repaint,     // the window was mapped or reparented: show the frame again
    Fullscreen,  // the window manager made the window fullscreen
    Windowed,    // or took fullscreen away
};

// Asks SDL for the windowing system's own events. Once the window exists.
void WatchWindowManager(SDL_Window* window);

// Reads one of those events (SDL_SYSWMEVENT); Nothing for any other.
WindowManagerNews ReadWindowManager(const SDL_Event& event);
