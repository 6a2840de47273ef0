// The window beyond its frame: the emblem as its icon, fullscreen on the desktop and back
// to 640 x 480 (from F11, Alt+Enter, --fullscreen or the window manager), the pointer that
// hides when it stands still, and what the window manager does behind SDL's back. The
// frame itself is scaled to whatever size the window has (sdl_frame.cpp).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "platform/kit_internal.h"
#include "platform/kit_log.h"
#include "platform/kit_options.h"
#include "platform/sdl_kit.h"
#include "platform/window_manager.h"

namespace {

constexpr Uint64 kPointerStillMs = 2000;  // a still pointer hides after this

// The emblem, 64 x 64 PNG, built into the program so that any copy has it.
constexpr unsigned char kIconPng[] = {
#include "window_icon.inc"
};

struct WindowState {
    std::optional<bool> asked;  // fullscreen as the kit last asked it, until the window
                                // manager says it is so
    bool pointerShown = true;
    Uint64 pointerMovedAt = 0;  // SDL ticks, ms
};

bool fullscreenAtStart = false;  // set from the command line, before KitInit
WindowState window;

void SetIcon() {
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(kIconPng, sizeof kIconPng), 1);
    if (icon == nullptr) {
        KitLog("no window icon: %s", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(KitWindow(), icon);
    SDL_FreeSurface(icon);
}

void SetFullscreen(bool on) {
    const Uint32 flags = on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(KitWindow(), flags) != 0) {
        KitLog("could not %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    KitLog("%s", on ? "fullscreen on the desktop" : "back in the 640 x 480 window");
    RedrawWhenShown();
}

}  // namespace

void KitStartFullscreen() {
    fullscreenAtStart = true;
}

Uint32 StartWindowFlags() {
    return fullscreenAtStart ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
}

void DressWindow() {
    window = WindowState{};
    window.pointerMovedAt = SDL_GetTicks64();
    SetIcon();
    WatchWindowManager(KitWindow());
    if (fullscreenAtStart) KitLog("starting fullscreen on the desktop");
}

// Only once the window is shown and the window manager has framed it does that frame (a
// title bar, borders) have a size, so this runs whenever the window is shown, moved,
// resized or reparented. Where the window and its frame are larger than the work area the
// window manager offers (the screen less its panels), as on a screen smaller than the
// window, the window is made as large as fits there with the frame, its shape kept, and
// placed inside it, so that every line of a page stays on screen. A window that fits is
// left wherever the window manager or the player put it.
void FitShownWindow() {
    SDL_Window* shown = KitWindow();
    if (shown == nullptr || KitFullscreen()) return;
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(shown)), &area) != 0 ||
        area.w <= 0 || area.h <= 0) {
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowBordersSize(shown, &top, &left, &bottom, &right);  // zeros without a frame
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(shown, &width, &height);
    const int roomWidth = area.w - left - right;
    const int roomHeight = area.h - top - bottom;
    if (roomWidth <= 0 || roomHeight <= 0) return;
    if (width <= roomWidth && height <= roomHeight) return;
    const double scale = std::min(static_cast<double>(roomWidth) / kWindowWidth,
                                  static_cast<double>(roomHeight) / kWindowHeight);
    width = std::max(1, std::min(roomWidth, static_cast<int>(kWindowWidth * scale)));
    height = std::max(1, std::min(roomHeight, static_cast<int>(kWindowHeight * scale)));
    SDL_SetWindowSize(shown, width, height);
    const int x = area.x + left + (roomWidth - width) / 2;
    const int y = area.y + top + (roomHeight - height) / 2;
    SDL_SetWindowPosition(shown, x, y);
    KitLog(
        "the work area is %d x %d at %d, %d and the window manager's frame takes %d, %d, %d "
        "and %d pixels: the window is %d x %d at %d, %d",
        area.w, area.h, area.x, area.y, top, left, bottom, right, width, height, x, y);
    RedrawWhenShown();
}

bool KitFullscreen() {
    const Uint32 flags = SDL_GetWindowFlags(KitWindow());
    return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void ToggleFullscreen() {
    const bool on = !KitFullscreen();
    window.asked = on;
    SetFullscreen(on);
}

// A change of the window manager's fullscreen state that the kit did not ask for is
// followed; one that answers the kit's own request, or comes before that answer, is not.
void FollowWindowManager(const SDL_Event& event) {
    const WindowManagerNews news = ReadWindowManager(event);
    if (news == WindowManagerNews::Nothing) return;
    if (news == WindowManagerNews::Repaint) {
        RedrawWhenShown();
        FitShownWindow();
        return;
    }
    const bool wanted = news == WindowManagerNews::Fullscreen;
    if (window.asked.has_value()) {
        if (*window.asked == wanted) window.asked.reset();
        return;
    }
    if (wanted == KitFullscreen()) return;
    KitLog("the window manager asks for %s", wanted ? "fullscreen" : "the window");
    SetFullscreen(wanted);
}

void PointerMoved() {
    window.pointerMovedAt = SDL_GetTicks64();
    if (window.pointerShown) return;
    SDL_ShowCursor(SDL_ENABLE);
    window.pointerShown = true;
}

void HideStillPointer() {
    if (!window.pointerShown || SDL_GetTicks64() - window.pointerMovedAt < kPointerStillMs) return;
    SDL_ShowCursor(SDL_DISABLE);
    window.pointerShown = false;
}

int MsUntilPointerHides() {
    if (!window.pointerShown) return -1;
    const Uint64 still = SDL_GetTicks64() - window.pointerMovedAt;
    return still >= kPointerStillMs ? 0 : static_cast<int>(kPointerStillMs - still);
}

bool KitPointerShown() {
    return window.pointerShown;
}
