// Xlib calls its I/O error handler when the X server goes away; the default one prints
// a line and exits with 1. The kit's logs, tells the player and exits with 0. libX11 is
// reached through the copy SDL already loaded, so the kit needs no X11 headers or link
// of its own; other video drivers report a lost display as a closed window.
#include "platform/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "platform/kit_log.h"

namespace {

using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

// Xlib must not be called again, and the handler must not return.
int OnDisplayLost(void* /*display*/) {
    KitLog("the display was lost: the game ends");
    TellPlayer("the display went away, so the game ends");
    CloseKitLog();
    _exit(0);
}

}  // namespace

void WatchForLostDisplay(const char* driver) {
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) {
        KitLog("libX11 is not loaded: a lost display ends the game through Xlib's own handler");
        return;
    }
    const auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (set != nullptr) set(OnDisplayLost);
    dlclose(x11);
}
