// On Windows SDL passes on all the kit needs to hear of the window as window events: the
// system's own maximise and restore come as those, and no window manager acts behind it.
#include "platform/window_manager.h"

void WatchWindowManager(SDL_Window* /*window*/) {}

WindowManagerNews ReadWindowManager(const SDL_Event& /*event*/) {
    return WindowManagerNews::Nothing;
}
