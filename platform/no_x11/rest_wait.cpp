// Without X11 the kit cannot see the window system's descriptor, so a rest waits in SDL,
// which an end signal does not wake: the wait is kept to a tenth of a second, as a window
// that stands still without focus looks for a signal.
#include "platform/rest_wait.h"

#include <algorithm>

namespace {

constexpr int kSignalLookMs = 100;

}  // namespace

void WaitForWindowSystem(SDL_Window* /*window*/, int timeoutMs) {
    SDL_WaitEventTimeout(nullptr, timeoutMs < 0 ? kSignalLookMs : std::min(timeoutMs, kSignalLookMs));
}
