// Without X11 the kit hears of the window manager only through SDL's window events.
#include "platform/window_manager.h"

void WatchWindowManager(SDL_Window* /*window*/) {}

WindowManagerNews ReadWindowManager(const SDL_Event& /*event*/) {
    return WindowManagerNews::Nothing;
}
