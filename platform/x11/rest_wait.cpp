// On X11 everything the window sends arrives on the X connection, so a rest is one poll of
// that descriptor and of the end signals' wake-up descriptor: no timer, no wake-up until
// the X server or a signal has something to say.
#include "platform/rest_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "platform/end_signals.h"

void WaitForWindowSystem(SDL_Window* window, int timeoutMs) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    Display* display = info.info.x11.display;
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) return;  // read already, not yet taken
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {EndSignalWakeFd(), POLLIN, 0}};
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    poll(fds, count, timeoutMs);  // a signal that interrupts it ends the wait too
    DrainEndSignalWakeFd();
}
