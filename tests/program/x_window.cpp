// What another X client sees of the game's window, and does to it.
//   x_window watch NAME FIRST.ppm SECONDS  paints the root window violet, then reports
//       every top-level window that is created, mapped, unmapped or destroyed, one line
//       each, until it is stopped or SECONDS pass. The first content drawn into the first
//       window mapped under NAME (the first grab that is not the violet left beneath it)
//       is saved as FIRST.ppm.
//   x_window cover WINDOW MILLISECONDS  maps a red window named "cover" over WINDOW,
//       then removes it.
//   x_window resize WINDOW WIDTH HEIGHT  moves WINDOW to the top left and resizes it, as
//       a tiling window manager would.
//   x_window fullscreen WINDOW add|remove  asks the window manager to make WINDOW
//       fullscreen or to take that away, as a pager or the manager's own keys do
//       (_NET_WM_STATE_FULLSCREEN).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kViolet = 0x7F00FF;
constexpr unsigned long kRed = 0xFF0000;

std::string NameOf(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return {};
    std::string result = name;
    XFree(name);
    return result;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;  // windows come and go while we look at them
}

// Grabs the window; true when most of it is no longer the violet below it, and then
// writes it to path as a PPM.
bool SaveIfDrawn(Display* display, Window window, const char* path) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    long drawn = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x)
            drawn += (XGetPixel(image, x, y) & 0xFFFFFF) != kViolet;
    }
    const bool mostlyDrawn = drawn * 2 > static_cast<long>(image->width) * image->height;
    if (mostlyDrawn) {
        FILE* out = std::fopen(path, "wb");
        if (out != nullptr) {
            std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                                  static_cast<unsigned char>(pixel >> 8),
                                                  static_cast<unsigned char>(pixel)};
                    std::fwrite(rgb, 1, 3, out);
                }
            }
            std::fclose(out);
        }
    }
    XDestroyImage(image);
    return mostlyDrawn;
}

int Watch(Display* display, const char* name, const char* firstPath, double seconds) {
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, kViolet);
    XClearWindow(display, root);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    Window watched = 0;
    bool firstDone = false;
    while (Clock::now() < end) {
        if (watched != 0 && !firstDone) {
            firstDone = SaveIfDrawn(display, watched, firstPath);
            if (firstDone) std::printf("first content 0x%lx\n", watched);
        }
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(firstDone ? 20 : 1));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case CreateNotify:
                std::printf("create 0x%lx\n", event.xcreatewindow.window);
                break;
            case MapNotify: {
                const std::string mapped = NameOf(display, event.xmap.window);
                std::printf("map 0x%lx %s\n", event.xmap.window, mapped.c_str());
                if (watched == 0 && mapped == name) watched = event.xmap.window;
                break;
            }
            case UnmapNotify:
                std::printf("unmap 0x%lx\n", event.xunmap.window);
                break;
            case DestroyNotify:
                std::printf("destroy 0x%lx\n", event.xdestroywindow.window);
                if (event.xdestroywindow.window == watched) firstDone = true;
                break;
            default:
                break;
        }
    }
    std::printf("timeout\n");
    return 0;
}

int Cover(Display* display, Window window, int milliseconds) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    int x = 0;
    int y = 0;
    Window child = 0;
    const Window root = DefaultRootWindow(display);
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    XSetWindowAttributes set{};
    set.override_redirect = True;
    set.background_pixel = kRed;
    const Window cover =
        XCreateWindow(display, root, x, y, attributes.width, attributes.height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &set);
    XStoreName(display, cover, "cover");
    XMapRaised(display, cover);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    XDestroyWindow(display, cover);
    XSync(display, False);
    return 0;
}

int Resize(Display* display, Window window, int width, int height) {
    XMoveResizeWindow(display, window, 0, 0, width, height);
    XSync(display, False);
    return 0;
}

int Fullscreen(Display* display, Window window, const std::string& how) {
    if (how != "add" && how != "remove") return 2;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = how == "add" ? 1 : 0;  // _NET_WM_STATE_ADD, _REMOVE
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 2;  // from a pager, on the user's behalf
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    return 0;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s watch NAME FIRST.ppm SECONDS | cover WINDOW MILLISECONDS | "
                 "resize WINDOW WIDTH HEIGHT | fullscreen WINDOW add|remove\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(argv[0]);
    const std::string command = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // every line is out before the test stops us
    int result = 2;
    if (command == "watch" && argc == 5) {
        result = Watch(display, argv[2], argv[3], std::atof(argv[4]));
    } else if (command == "cover" && argc == 4) {
        result = Cover(display, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]));
    } else if (command == "resize" && argc == 5) {
        result = Resize(display, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]),
                        std::atoi(argv[4]));
    } else if (command == "fullscreen" && argc == 4) {
        result = Fullscreen(display, std::strtoul(argv[2], nullptr, 0), argv[3]);
    } else {
        result = Usage(argv[0]);
    }
    XCloseDisplay(display);
    return result;
}
