// How long a program takes from its launch to a picture in its window: starts the
// program, waits for a window with the given name to be mapped, then grabs it until it
// is not all black, and prints the milliseconds from the launch. The root window is
// painted black first, so that a window with nothing drawn in it yet counts as black.
// Usage: first_picture NAME PROGRAM [ARGS...]; the program is ended with SIGTERM.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;  // windows come and go while we look at them
}

bool NamedAs(Display* display, Window window, const char* name) {
    char* fetched = nullptr;
    if (XFetchName(display, window, &fetched) == 0 || fetched == nullptr) return false;
    const bool same = std::strcmp(fetched, name) == 0;
    XFree(fetched);
    return same;
}

bool AllBlack(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return true;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return true;
    bool black = true;
    for (int y = 0; y < image->height && black; ++y) {
        for (int x = 0; x < image->width && black; ++x)
            black = (XGetPixel(image, x, y) & 0xFFFFFF) == 0;
    }
    XDestroyImage(image);
    return black;
}

// The first window mapped under name, or 0 when the time runs out.
Window WaitForMap(Display* display, const char* name, Clock::time_point end) {
    while (Clock::now() < end) {
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && NamedAs(display, event.xmap.window, name)) {
            return event.xmap.window;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s NAME PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, root);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point launch = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const Clock::time_point end = launch + std::chrono::seconds(20);
    const Window window = WaitForMap(display, argv[1], end);
    bool drawn = false;
    while (window != 0 && !drawn && Clock::now() < end) {
        drawn = !AllBlack(display, window);
        // A short rest between grabs leaves the X server and the two programs the CPU.
        if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launch).count();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!drawn) {
        std::fprintf(stderr, "no picture within 20 s\n");
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
