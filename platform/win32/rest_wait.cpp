// On Windows every message to the window wakes SDL's own wait, and no end signal exists
// to wake it for, so a rest is that wait, for as long as the kit allows.
#include "platform/rest_wait.h"

void WaitForWindowSystem(SDL_Window* /*window*/, int timeoutMs) {
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}
