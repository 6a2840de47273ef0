// The kit over SDL2: one 640 x 480 window with a vsync renderer, the frame timing, the
// window's messages and the keyboard as a DirectInput-indexed snapshot. Pictures live in
// sdl_pictures.cpp and text in sdl_text.cpp; KitEnd releases them with the window.
#include "platform/sdl_kit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/kit_log.h"
#include "platform/run_folders.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr char kCaption[] = "DxLib";
constexpr int kFallbackRefreshHz = 60;
constexpr int kFastPresentsBeforePacing = 8;  // presents that did not wait, in a row

struct Kit {
    bool running = false;
    bool closed = false;
    bool active = true;  // no window manager may ever send focus: start active
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Clock::duration framePeriod = std::chrono::microseconds(16667);
    Clock::time_point lastPresent{};
    Clock::time_point nextDeadline{};
    int fastPresents = 0;
    bool ownPacing = false;
    long presents = 0;
    Clock::time_point started{};
};

Kit kit;

bool DriverNamedExplicitly(const char* driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && SDL_strcasecmp(wanted, driver) == 0;
}

// SDL quietly falls back to an invisible offscreen window when no display is reachable;
// a game nobody can see is refused unless that driver was asked for by name.
bool HasRealDisplay(const char* driver) {
    const bool invisible =
        SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
    return !invisible || DriverNamedExplicitly(driver);
}

void SetFramePeriod() {
    SDL_DisplayMode mode{};
    int hz = kFallbackRefreshHz;
    const int display = SDL_GetWindowDisplayIndex(kit.window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        hz = mode.refresh_rate;
    }
    kit.framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / hz;
    KitLog("display refresh: %d Hz%s", hz, mode.refresh_rate > 0 ? "" : " (assumed)");
}

bool CreateRenderer() {
    kit.renderer = SDL_CreateRenderer(kit.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (kit.renderer == nullptr) {
        KitLog("no vsync renderer (%s); trying the software renderer", SDL_GetError());
        kit.renderer = SDL_CreateRenderer(kit.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (kit.renderer == nullptr) {
        KitLog("KitInit failed: no renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(kit.renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    KitLog("renderer: %s, %s", info.name, vsync ? "vsync requested" : "no vsync");
    return true;
}

bool OpenWindow() {
    kit.window = SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWindowWidth, kWindowHeight, SDL_WINDOW_SHOWN);
    if (kit.window == nullptr) {
        KitLog("KitInit failed: no window: %s", SDL_GetError());
        return false;
    }
    return CreateRenderer();
}

void ReleaseEverything() {
    ReleaseText();
    ReleasePictures();
    if (kit.renderer != nullptr) SDL_DestroyRenderer(kit.renderer);
    if (kit.window != nullptr) SDL_DestroyWindow(kit.window);
    kit = Kit{};
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

int FailInit() {
    ReleaseEverything();
    ReleaseInstanceLock();
    KitLog("kit not running");
    CloseKitLog();
    return -1;
}

// Presenting waits for vsync on most displays; where it does not (Xvfb, some drivers,
// remote displays), the kit sleeps to the display's rate itself, so every duration the
// game counts in frames keeps its length.
void PaceFrame() {
    const Clock::time_point now = Clock::now();
    const bool presentWaited = now - kit.lastPresent >= kit.framePeriod / 2;
    kit.lastPresent = now;
    if (!kit.ownPacing) {
        kit.fastPresents = presentWaited ? 0 : kit.fastPresents + 1;
        if (kit.fastPresents < kFastPresentsBeforePacing) return;
        kit.ownPacing = true;
        kit.nextDeadline = now;
        KitLog("presenting does not wait for vsync: pacing frames in the kit");
    }
    kit.nextDeadline += kit.framePeriod;
    if (kit.nextDeadline < now) kit.nextDeadline = now;  // fell behind: do not race
    std::this_thread::sleep_until(kit.nextDeadline);
    kit.lastPresent = Clock::now();
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            kit.closed = true;
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            kit.active = false;
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            kit.active = true;
            return;
        default:
            return;
    }
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) kit.closed = true;
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
}

}  // namespace

bool KitRunning() {
    return kit.running;
}

SDL_Renderer* KitRenderer() {
    return kit.renderer;
}

int ChangeWindowMode(int windowed) {
    return windowed == 1 ? 0 : -1;
}

int KitInit() {
    if (kit.running) return 0;
    std::string lockReason;
    const LockResult lock = AcquireInstanceLock(lockReason);
    if (lock == LockResult::HeldElsewhere) {
        // The running copy owns Log.txt; this copy leaves it alone and ends.
        return -1;
    }
    // Where the game runs decides where its log goes, so this comes first.
    const WorkingFolder working = EnterDataFolder(OwnExecutable(), KIT_DATA_FROM_EXE);
    const std::string logFolder = LogFolder(working);
    if (!logFolder.empty()) {
        OpenKitLog(lock == LockResult::Acquired ? LogStart::Rewrite : LogStart::Append, logFolder);
    }
    KitLog("kit starting");
    KitLog("%s", working.note.c_str());
    if (lock == LockResult::Acquired) {
        KitLog("single-copy lock: %s", lockReason.c_str());
    } else {
        KitLog("single-copy lock unavailable (%s); running without it", lockReason.c_str());
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        KitLog("KitInit failed: no display: %s", SDL_GetError());
        return FailInit();
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    KitLog("video driver: %s", driver != nullptr ? driver : "(none)");
    if (driver == nullptr || !HasRealDisplay(driver)) {
        KitLog("KitInit failed: no display (only an invisible video driver is available)");
        return FailInit();
    }
    if (TTF_Init() != 0) {
        KitLog("KitInit failed: SDL_ttf: %s", TTF_GetError());
        return FailInit();
    }
    IMG_Init(IMG_INIT_PNG);
    if (!OpenWindow()) return FailInit();
    kit.running = true;
    SetFramePeriod();
    kit.lastPresent = Clock::now();
    kit.started = kit.lastPresent;
    OpenDefaultFont();
    KitLog("kit started");
    return 0;
}

int KitEnd() {
    if (!kit.running) return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - kit.started).count();
    KitLog("presented %ld frames in %.1f s (%.1f per second)", kit.presents, seconds,
           seconds > 0 ? kit.presents / seconds : 0.0);
    ReleaseEverything();
    ReleaseInstanceLock();
    KitLog("kit ended");
    CloseKitLog();
    return 0;
}

int SelectBackBuffer(int target) {
    if (!kit.running || target != kBackBuffer) return -1;
    return 0;
}

int PresentFrame() {
    if (!kit.running || kit.closed) return -1;
    SDL_RenderPresent(kit.renderer);
    PaceFrame();
    kit.presents += 1;
    return 0;
}

int PumpMessages() {
    if (!kit.running) return -1;
    SDL_Event event;
    while (!kit.closed && SDL_PollEvent(&event)) HandleEvent(event);
    // An inactive window waits, without polling, until it is active again or closed.
    const bool stoodStill = !kit.closed && !kit.active;
    while (!kit.closed && !kit.active && SDL_WaitEvent(&event)) HandleEvent(event);
    if (kit.closed) return -1;
    if (stoodStill) {
        // The pacing clock starts afresh: a standstill is no reason to race afterwards.
        kit.lastPresent = Clock::now();
        kit.nextDeadline = kit.lastPresent;
    }
    return 0;
}

int ClearBackBuffer(const void* /*rect*/) {
    if (!kit.running) return -1;
    SDL_SetRenderDrawColor(kit.renderer, 0, 0, 0, 255);
    return SDL_RenderClear(kit.renderer) == 0 ? 0 : -1;
}

int ReadKeyboard(char* keys) {
    std::memset(keys, 0, kKeyCount);
    if (!kit.running) return -1;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const auto& codes = DirectInputCodes();
    for (int scancode = 0; scancode < count && scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (state[scancode] != 0 && codes[scancode] != 0) keys[codes[scancode]] = 1;
    }
    return 0;
}
