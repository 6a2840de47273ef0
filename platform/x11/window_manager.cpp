// The window manager on X11: a ReparentNotify or MapNotify for the game's window asks for
// a repaint, and a change of its _NET_WM_STATE property says whether the window manager
// wants it fullscreen. SDL passes these on only as raw X events.
#include "platform/window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Filled once by WatchWindowManager and read by the other two functions. While display stays
// nullptr, every event reads as Nothing.
struct Watch {
    Display* display = nullptr;  // nullptr: the window is not an X11 one
    Window window = 0;
    Atom state = None;
    Atom fullscreen = None;
};

Watch watch;

// Reads up to 64 atoms of _NET_WM_STATE (the length argument counts 32-bit units) and reports
// whether the fullscreen atom is among them. A missing property, or one of another type, gives
// false.
bool StateHasFullscreen() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(watch.display, watch.window, watch.state, 0, 64, False,
                                       XA_ATOM, &type, &format, &count, &after, &data);
    bool fullscreen = false;
    if (got == Success && type == XA_ATOM && format == 32 && data != nullptr) {
        // Xlib hands back format-32 data as an array of long, which matches the size of Atom, so
        // the items are read as Atoms.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) fullscreen = fullscreen || atoms[i] == watch.fullscreen;
    }
    if (data != nullptr) XFree(data);
    return fullscreen;
}

}  // namespace

void WatchWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A window that is not an X11 one leaves watch empty, so ReadWindowManager answers Nothing
    // from then on.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watch.display = info.info.x11.display;
    watch.window = info.info.x11.window;
    watch.state = XInternAtom(watch.display, "_NET_WM_STATE", False);
    watch.fullscreen = XInternAtom(watch.display, "_NET_WM_STATE_FULLSCREEN", False);
    // SDL drops SDL_SYSWMEVENT unless it is enabled, and only then do the raw X events reach
    // ReadWindowManager.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowManagerNews ReadWindowManager(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || watch.display == nullptr) return WindowManagerNews::Nothing;
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return WindowManagerNews::Nothing;
    const XEvent& x = message->msg.x11.event;
    switch (x.type) {
        // Reparenting into a frame and mapping are both answered with a repaint, but only when
        // they concern the game's own window.
        case ReparentNotify:
            return x.xreparent.window == watch.window ? WindowManagerNews::Repaint
                                                      : WindowManagerNews::Nothing;
        case MapNotify:
            return x.xmap.window == watch.window ? WindowManagerNews::Repaint
                                                 : WindowManagerNews::Nothing;
        case PropertyNotify:
            // Only a change to _NET_WM_STATE on the game's window matters. The event carries just
            // the property's name, so the property is read again to learn its new value.
            if (x.xproperty.window != watch.window || x.xproperty.atom != watch.state) break;
            return StateHasFullscreen() ? WindowManagerNews::Fullscreen
                                        : WindowManagerNews::Windowed;
        default:
            break;
    }
    return WindowManagerNews::Nothing;
}
