// The kit over SDL2: start-up and shutdown, one 640 x 480 window and its renderer, the
// window's messages and the keyboard as a DirectInput-indexed snapshot, into which
// input_map.cpp folds the other ways in. Unless the player's environment names another,
// the renderer is SDL's software one, drawing into a window framebuffer that SDL puts on
// screen without OpenGL (through shared memory on X11): the game presents a new frame
// only a few times a minute, and no graphics driver is loaded for it. The window is made
// hidden, with the flags its renderer needs so that SDL never has to replace it, and the
// frame (sdl_frame.cpp) shows it with the first frame the game drew.
// Pictures live in sdl_pictures.cpp and text in sdl_text.cpp.
#include "platform/sdl_kit.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/display_loss.h"
#include "platform/end_signals.h"
#include "platform/input_map.h"
#include "platform/instance_lock.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/kit_log.h"
#include "platform/kit_options.h"
#include "platform/player_text.h"
#include "platform/rest_wait.h"
#include "platform/run_folders.h"
#include "platform/running_copy.h"

namespace {

constexpr char kCaption[] = "DxLib";
constexpr Uint32 kRendererFlags = SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
constexpr int kSignalLookMs = 100;   // while standing still
constexpr int kPadLookMs = 100;       // at rest, with a gamepad plugged in
constexpr int kPadPlugLookMs = 1000;  // at rest, for a gamepad plugged in meanwhile
constexpr int kHoldOverPasses = 15;  // about a quarter of a second
constexpr Uint32 kApiFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_VULKAN | SDL_WINDOW_METAL;

struct Kit {
    bool running = false;
    bool closed = false;
    bool active = true;  // no window manager may ever send focus: start active
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool plainFramebuffer = false;  // the software renderer, no OpenGL beneath it
    InputState input;  // the mouse, the wheel, gamepads and the window's own keys
    // Keys pressed since the last snapshot, by DirectInput code: a key pressed and
    // released between two snapshots is still seen down in the next one.
    std::array<bool, kKeyCount> pressedSinceSnapshot{};
    // Focus takes the keys away and gives them back a few frames after it returns; a
    // key down in the last snapshot before focus left is seen down meanwhile, so that
    // holding it through does not press it anew.
    std::array<char, kKeyCount> lastSnapshot{};
    std::array<bool, kKeyCount> heldWhenFocusLeft{};
    int holdOverPasses = 0;  // snapshots left that keep those keys down
    bool restAllowed = true;   // MILFARNE_REST=off keeps the passes going, for comparison
    bool restAsked = false;    // the game is at rest: the next PumpMessages waits for input
    long rests = 0;            // how often it did
    bool padsWatched = false;  // SDL's gamepad support is on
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

// The render driver that SDL_CreateRenderer picks: the one SDL_RENDER_DRIVER names, else
// the first that offers what the kit asks for.
std::string ExpectedRenderDriver() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info{};
    for (int pass = named != nullptr ? 0 : 1; pass < 2; ++pass) {
        for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
            if (SDL_GetRenderDriverInfo(index, &info) != 0) continue;
            const bool wanted = pass == 0 ? SDL_strcasecmp(named, info.name) == 0
                                          : (info.flags & kRendererFlags) == kRendererFlags;
            if (wanted) return info.name;
        }
    }
    return {};
}

// The software renderer draws into the window's surface, which SDL puts on screen
// through an OpenGL renderer of its own unless SDL_FRAMEBUFFER_ACCELERATION says no.
bool FramebufferUsesOpenGl() {
    const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (acceleration == nullptr) return true;
    return SDL_strcasecmp(acceleration, "software") != 0 &&
           SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
}

// The software renderer and a framebuffer without acceleration, unless the player's
// environment sets either: SDL_SetHint never overrides a variable that is set.
void AskForSoftwarePresentation() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* driver = SDL_getenv(SDL_HINT_RENDER_DRIVER);
    const char* acceleration = SDL_getenv(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (driver == nullptr && acceleration == nullptr) return;
    KitLog("from the environment: SDL_RENDER_DRIVER=%s, SDL_FRAMEBUFFER_ACCELERATION=%s",
           driver != nullptr ? driver : "(unset)",
           acceleration != nullptr ? acceleration : "(unset)");
}

// The window flags, and for OpenGL ES the context, that the driver's renderer needs. A
// window without them is destroyed and made anew when the renderer is created.
Uint32 WindowFlagsFor(const std::string& driver) {
    if (driver == "opengl") return SDL_WINDOW_OPENGL;
    if (driver == "opengles2" || driver == "opengles") {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, driver == "opengles2" ? 2 : 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, driver == "opengles2" ? 0 : 1);
        return SDL_WINDOW_OPENGL;
    }
    if (driver == "metal") return SDL_WINDOW_METAL;
    if (driver == "software" && FramebufferUsesOpenGl()) return SDL_WINDOW_OPENGL;
    return 0;
}

bool CreateRenderer() {
    const Uint32 windowFlags = SDL_GetWindowFlags(kit.window) & kApiFlags;
    kit.renderer = SDL_CreateRenderer(kit.window, -1, kRendererFlags);
    if (kit.renderer == nullptr) {
        KitLog("no vsync renderer (%s); trying the software renderer", SDL_GetError());
        kit.renderer =
            SDL_CreateRenderer(kit.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (kit.renderer == nullptr) {
        KitLog("KitInit failed: no renderer: %s", SDL_GetError());
        TellPlayer("no usable renderer, so the game cannot draw its window: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(kit.renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const bool plainFramebuffer =
        SDL_strcasecmp(info.name, "software") == 0 && !FramebufferUsesOpenGl();
    // The window framebuffer is copied to the window at once, not at the display's
    // vertical blank: SDL offers no way to wait for it on this path.
    kit.plainFramebuffer = plainFramebuffer;
    if (plainFramebuffer) {
        KitLog("renderer: software, into the window framebuffer without acceleration");
    } else {
        KitLog("renderer: %s, %s", info.name, vsync ? "vsync requested" : "no vsync");
    }
    if ((SDL_GetWindowFlags(kit.window) & kApiFlags) != windowFlags) {
        KitLog("the renderer replaced the window before it was shown");
    }
    return true;
}

// 640 x 480, or on a smaller usable screen as large as fits there, the aspect kept; the
// frame is scaled down to it.
void WindowSize(int& width, int& height) {
    width = kWindowWidth;
    height = kWindowHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (usable.w >= width && usable.h >= height) return;
    const double scale = std::min(static_cast<double>(usable.w) / kWindowWidth,
                                  static_cast<double>(usable.h) / kWindowHeight);
    width = std::max(1, static_cast<int>(kWindowWidth * scale));
    height = std::max(1, static_cast<int>(kWindowHeight * scale));
    KitLog("the usable screen is %d x %d: the window is %d x %d", usable.w, usable.h, width,
           height);
}

bool OpenWindow() {
    const std::string driver = ExpectedRenderDriver();
    const Uint32 flags = SDL_WINDOW_HIDDEN | StartWindowFlags() | WindowFlagsFor(driver);
    int width = 0;
    int height = 0;
    WindowSize(width, height);
    kit.window = SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (kit.window == nullptr && (flags & ~StartWindowFlags()) != SDL_WINDOW_HIDDEN) {
        KitLog("no window for the %s renderer (%s); trying a plain one", driver.c_str(),
               SDL_GetError());
        kit.window = SDL_CreateWindow(kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, SDL_WINDOW_HIDDEN | StartWindowFlags());
    }
    if (kit.window == nullptr) {
        KitLog("KitInit failed: no window: %s", SDL_GetError());
        TellPlayer("the game cannot open its window: %s", SDL_GetError());
        return false;
    }
    return CreateRenderer();
}

void ReleaseEverything() {
    ReleaseFrame();
    ReleaseText();
    ReleasePictures();
    ClosePads(kit.input);
    if (kit.renderer != nullptr) SDL_DestroyRenderer(kit.renderer);
    if (kit.window != nullptr) SDL_DestroyWindow(kit.window);
    kit = Kit{};
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    GiveBackEndSignals();
}

int FailInit() {
    ReleaseEverything();
    ReleaseInstanceLock();
    KitLog("kit not running");
    CloseKitLog();
    return -1;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            kit.closed = true;
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (kit.active) {
                for (int code = 0; code < kKeyCount; ++code) {
                    kit.heldWhenFocusLeft[code] = kit.lastSnapshot[code] != 0;
                }
            }
            kit.active = false;
            ReleaseAllWaysIn(kit.input);
            kit.holdOverPasses = 0;
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!kit.active) kit.holdOverPasses = kHoldOverPasses;
            kit.active = true;
            RedrawWhenShown();
            return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            RedrawWhenShown();
            FitShownWindow();
            return;
        case SDL_WINDOWEVENT_MOVED:
            FitShownWindow();
            return;
        default:
            return;
    }
}

// How long a rest may wait before the kit has something of its own to do: hide the
// pointer, or look at the gamepads, which SDL reads rather than being woken by them (an
// open one every tenth of a second, a newly plugged one within a second).
int RestTimeoutMs() {
    int timeout = MsUntilPointerHides();
    const auto shorter = [&timeout](int limit) {
        timeout = timeout < 0 ? limit : std::min(timeout, limit);
    };
    if (kit.padsWatched) shorter(SDL_NumJoysticks() > 0 ? kPadLookMs : kPadPlugLookMs);
    return timeout;
}

// At rest the loop makes no passes: this waits until an event arrives, which PumpMessages
// then handles as usual, or an end signal. Time spent here counts as standing still, so
// the pacing does not race to catch up afterwards.
void RestUntilInput() {
    kit.rests += 1;
    for (;;) {
        SDL_PumpEvents();
        if (EndRequested() ||
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            break;
        }
        HideStillPointer();
        WaitForWindowSystem(kit.window, RestTimeoutMs());
    }
    ResetPacing();
}

bool PadPlugged(const SDL_Event& event) {
    return event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED;
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) kit.closed = true;
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
    if (event.type == SDL_RENDER_TARGETS_RESET) LoseFrameTexture();
    if (event.type == SDL_SYSWMEVENT) FollowWindowManager(event);
    if (event.type == SDL_MOUSEMOTION) PointerMoved();
    // An inactive window reads no input; a gamepad may still come and go meanwhile.
    if (!kit.active && !PadPlugged(event)) return;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && !WindowKeyPress(event.key)) {
        PressedBetweenSnapshots(DirectInputCodes()[event.key.keysym.scancode]);
    }
    if (event.type == SDL_KEYUP && kit.holdOverPasses > 0) {
        kit.heldWhenFocusLeft[DirectInputCodes()[event.key.keysym.scancode]] = false;  // let go
    }
    if (TakeInputEvent(kit.input, event) == WindowRequest::ToggleFullscreen) ToggleFullscreen();
}

}  // namespace

bool KitRunning() {
    return kit.running;
}

bool KitClosed() {
    return kit.closed;
}

SDL_Renderer* KitRenderer() {
    return kit.renderer;
}

SDL_Window* KitWindow() {
    return kit.window;
}

bool KitPlainFramebuffer() {
    return kit.plainFramebuffer;
}

int ChangeWindowMode(int windowed) {
    return windowed == 1 ? 0 : -1;
}

int KitInit() {
    if (kit.running) return 0;
    // The signals that end the game are taken before anything is made, so that one that
    // comes while the game starts ends it as one that comes later does: with 0, and with
    // nothing left behind.
    TakeEndSignals();
    std::string lockReason;
    const LockResult lock = AcquireInstanceLock(lockReason);
    if (lock == LockResult::HeldElsewhere) {
        // The running copy owns Log.txt; this copy leaves it alone and ends, after asking
        // the running copy's window to come forward.
        GiveBackEndSignals();
        std::string what;
        BringRunningCopyForward(what);
        TellPlayer("the game is already running: %s", what.c_str());
        return -1;
    }
    // Where the game runs decides where its log goes, so this comes first.
    const WorkingFolder working = EnterDataFolder(OwnExecutable(), KIT_DATA_FROM_EXE);
    std::string logReason;
    const HeldFolder logFolder = OpenLogFolder(working, logReason);
    if (logFolder.fd >= 0) {
        logReason = OpenKitLogIn(
            lock == LockResult::Acquired ? LogStart::Rewrite : LogStart::Append, logFolder.fd);
        if (!logReason.empty()) logReason = logFolder.path + "/Log.txt: " + logReason;
        close(logFolder.fd);
    }
    if (!logReason.empty()) TellPlayer("no log is written: %s", logReason.c_str());
    KitLog("kit starting");
    KitLog("%s", working.note.c_str());
    if (!working.picturesFound) TellPlayerMissing(MissingPart::Pictures, working.note);
    if (lock == LockResult::Acquired) {
        KitLog("single-copy lock: %s", lockReason.c_str());
    } else {
        KitLog("single-copy lock unavailable (%s); running without it", lockReason.c_str());
        TellPlayer("nowhere to keep the lock that stops a second copy (%s); running without it",
                   lockReason.c_str());
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    AskForSoftwarePresentation();
    // The kit itself keeps a gamepad's presses from an inactive window, as the keyboard's.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The class taskbars match with the desktop entry, whatever the executable is called.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "milfarne", 0);
    NameWindowClass();
    // The kit takes the signals that end the game itself (end_signals.h), so that a
    // second one ends it even while the first waits for the loop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        KitLog("KitInit failed: no display: %s", SDL_GetError());
        TellPlayer("no display to open the game's window on (%s)", SDL_GetError());
        return FailInit();
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    KitLog("video driver: %s", driver != nullptr ? driver : "(none)");
    WatchForLostDisplay(driver);
    if (driver == nullptr || !HasRealDisplay(driver)) {
        KitLog("KitInit failed: no display (only an invisible video driver is available)");
        TellPlayer("no display to open the game's window on (is DISPLAY set?)");
        return FailInit();
    }
    if (TTF_Init() != 0) {
        KitLog("KitInit failed: SDL_ttf: %s", TTF_GetError());
        TellPlayer("the game cannot draw text: %s", TTF_GetError());
        return FailInit();
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        KitLog("no gamepads: %s", SDL_GetError());
    } else {
        kit.padsWatched = true;
    }
    if (EndRequested()) {
        KitLog("asked to end before the window opened");
        return FailInit();
    }
    if (!OpenWindow()) return FailInit();
    if (!OpenFrame()) {
        TellPlayer("no usable renderer, so the game cannot draw its window: %s", SDL_GetError());
        return FailInit();
    }
    kit.running = true;
    const char* rest = SDL_getenv("MILFARNE_REST");
    kit.restAllowed = rest == nullptr || SDL_strcasecmp(rest, "off") != 0;
    if (!kit.restAllowed) KitLog("no rests: MILFARNE_REST=off, so every pass is made");
    DressWindow();
    OpenDefaultFont();
    KitLog("kit started");
    return 0;
}

int KitEnd() {
    if (!kit.running) return -1;
    LogPacing();
    KitLog("rests, waiting for input with no pass: %ld", kit.rests);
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

int PumpMessages() {
    if (!kit.running) return -1;
    if (kit.restAsked) {
        kit.restAsked = false;
        RestUntilInput();
    }
    SDL_Event event;
    while (!kit.closed && SDL_PollEvent(&event)) HandleEvent(event);
    if (EndRequested()) kit.closed = true;
    // An inactive window waits until it is active again or closed, looking for a signal
    // to end a few times a second. It is repainted meanwhile whenever it is mapped,
    // reparented, uncovered or resized, also when that came with the events that made it
    // inactive.
    const bool stoodStill = !kit.closed && !kit.active;
    if (stoodStill) ShowFrameAgain();
    while (!kit.closed && !kit.active) {
        if (SDL_WaitEventTimeout(&event, kSignalLookMs) != 0) HandleEvent(event);
        if (EndRequested()) kit.closed = true;
        if (!kit.closed) ShowFrameAgain();
    }
    if (kit.closed) return -1;
    if (stoodStill) ResetPacing();  // a standstill is no reason to race afterwards
    HideStillPointer();
    return 0;
}

void KitRestUntilInput() {
    if (kit.running && kit.restAllowed) kit.restAsked = true;
}

void PressedBetweenSnapshots(int code) {
    if (code > 0 && code < kKeyCount) kit.pressedSinceSnapshot[code] = true;
}

// The keys down now, and those pressed since the last snapshot, each for one snapshot.
int ReadKeyboard(char* keys) {
    std::memset(keys, 0, kKeyCount);
    if (!kit.running) return -1;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const auto& codes = DirectInputCodes();
    for (int scancode = 0; scancode < count && scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (state[scancode] != 0 && codes[scancode] != 0) keys[codes[scancode]] = 1;
    }
    for (int code = 0; code < kKeyCount; ++code) {
        if (kit.pressedSinceSnapshot[code]) keys[code] = 1;
    }
    kit.pressedSinceSnapshot = {};
    MapWaysIn(kit.input, keys);
    for (int code = 0; code < kKeyCount; ++code) {
        if (kit.holdOverPasses > 0 && kit.heldWhenFocusLeft[code]) keys[code] = 1;
    }
    if (kit.holdOverPasses > 0) kit.holdOverPasses -= 1;
    std::copy(keys, keys + kKeyCount, kit.lastSnapshot.begin());
    return 0;
}

void KitTakeEvent(const SDL_Event& event) {
    HandleEvent(event);
}
