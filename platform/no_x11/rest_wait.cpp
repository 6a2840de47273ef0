// Without X11 the kit cannot see the window system's descriptor, so a rest waits in SDL.
// On Windows every message wakes that wait and no end signal exists; elsewhere an end
// signal does not wake it, so there the wait is kept to a tenth of a second, as a window
// that stands still without focus looks for a signal.
#include "platform/rest_wait.h"

#include <algorithm>

#include "platform/end_signals.h"

namespace {

constexpr int kSignalLookMs = 100;

}  // namespace

void WaitForWindowSystem(SDL_Window* /*window*/, int timeoutMs) {
    if (EndSignalWakeFd() >= 0) {
        timeoutMs = timeoutMs < 0 ? kSignalLookMs : std::min(timeoutMs, kSignalLookMs);
    }
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}
