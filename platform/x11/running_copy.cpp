// On X11 the running copy's window is the one whose WM_CLASS is the game's and whose
// process (_NET_WM_PID, on this machine) belongs to this user. It is mapped again, which
// restores a minimised window, raised, and the window manager is asked to make it the
// active window (_NET_ACTIVE_WINDOW), which also brings it to the current workspace.
#include "platform/running_copy.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kWindowClass[] = "milfarne";  // as the kit names it through SDL

// A 32-bit property's first value, or -1.
long CardinalProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1 && data != nullptr) {
        value = *reinterpret_cast<const long*>(data);
    }
    if (data != nullptr) XFree(data);
    return value;
}

bool OnThisMachine(Display* display, Window window) {
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) != 0) return false;
    XTextProperty machine{};
    if (XGetWMClientMachine(display, window, &machine) == 0 || machine.value == nullptr) {
        return true;  // not said: the process check below decides
    }
    const bool same = std::strcmp(reinterpret_cast<const char*>(machine.value), host) == 0;
    XFree(machine.value);
    return same;
}

// The game's window of this user's: the class matches, and its process is this user's.
bool IsGameWindow(Display* display, Window window, Atom pidAtom) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) return false;
    const bool ours = hint.res_class != nullptr && std::strcmp(hint.res_class, kWindowClass) == 0;
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    if (!ours || !OnThisMachine(display, window)) return false;
    const long pid = CardinalProperty(display, window, pidAtom);
    if (pid <= 0 || pid == getpid()) return false;
    struct stat process {};
    const std::string path = "/proc/" + std::to_string(pid);
    return stat(path.c_str(), &process) == 0 && process.st_uid == getuid();
}

// Depth first through the window tree: client windows sit inside the window manager's
// frames.
Window FindGameWindow(Display* display, Window at, Atom pidAtom, int depth) {
    if (IsGameWindow(display, at, pidAtom)) return at;
    if (depth > 4) return None;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, at, &root, &parent, &children, &count) == 0) return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        found = FindGameWindow(display, children[i], pidAtom, depth + 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

void NameWindowClass() {}

bool BringRunningCopyForward(std::string& what) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        what = "no display to find its window on";
        return false;
    }
    const Window root = DefaultRootWindow(display);
    const Window window = FindGameWindow(display, root, XInternAtom(display, "_NET_WM_PID", False), 0);
    if (window == None) {
        XCloseDisplay(display);
        what = "its window was not found";
        return false;
    }
    XMapRaised(display, window);
    XEvent active{};
    active.xclient.type = ClientMessage;
    active.xclient.window = window;
    active.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    active.xclient.format = 32;
    active.xclient.data.l[0] = 1;  // from an application
    active.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &active);
    XFlush(display);
    XCloseDisplay(display);
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(window));
    what = std::string("its window ") + id + " is brought forward";
    return true;
}
