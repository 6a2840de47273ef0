// The kit over SDL2: one 640 x 480 window with a vsync renderer, pictures through
// SDL2_image, text through SDL2_ttf with faces found by fontconfig, and the keyboard as
// a DirectInput-indexed snapshot. Everything the kit holds lives in one record, `kit`,
// which KitEnd releases whole.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/cp932.h"
#include "platform/font_finder.h"
#include "platform/instance_lock.h"
#include "platform/key_map.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/kit_log.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
constexpr char kCaption[] = "DxLib";
constexpr char kDefaultFace[] = "ＭＳ ゴシック";
constexpr int kDefaultFontSize = 16;      // pixels
constexpr int kDefaultFontThickness = 6;  // weight 600
constexpr int kBoldFromThickness = 6;     // weight 600 and above is drawn bold
constexpr int kFallbackRefreshHz = 60;
constexpr int kFastPresentsBeforePacing = 8;  // presents that did not wait, in a row
constexpr size_t kTextCacheSize = 96;         // rendered lines kept

struct Image {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // no pixel lets anything through: drawn as a plain copy
};

struct Font {
    TTF_Font* ttf = nullptr;
    std::string file;
};

// A rendered line, found again by the text's address and checked against its bytes.
struct CachedText {
    const char* address = nullptr;
    std::string bytes;
    int font = 0;
    uint32_t colour = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUse = 0;
};

struct Kit {
    bool running = false;
    bool closed = false;
    bool active = true;  // no window manager may ever send focus: start active
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Image> images;                         // handle h is images[h - 1]
    std::unordered_map<std::string, int> imageByPath;  // UTF-8 path to handle
    std::vector<Font> fonts;                           // handle h is fonts[h - 1]
    int defaultFont = -1;
    std::vector<CachedText> texts;
    uint64_t textUses = 0;
    int blendAlpha = 255;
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
    for (CachedText& text : kit.texts) SDL_DestroyTexture(text.texture);
    for (Image& image : kit.images) SDL_DestroyTexture(image.texture);
    for (Font& font : kit.fonts) TTF_CloseFont(font.ttf);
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

bool ValidImage(int handle) {
    return handle >= 1 && handle <= static_cast<int>(kit.images.size());
}

TTF_Font* FontOf(int handle) {
    if (handle < 1 || handle > static_cast<int>(kit.fonts.size())) return nullptr;
    return kit.fonts[handle - 1].ttf;
}

// True when every pixel of the picture is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    Uint32 colourKey = 0;
    if (SDL_GetColorKey(surface, &colourKey) == 0) return false;
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr) {
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    SDL_FreeSurface(argb);
    return opaque;
}

// Why a picture file cannot be used, in words for the log.
std::string MissingFileReason(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    return {};
}

CachedText* FindCachedText(const char* text, int font, uint32_t colour) {
    for (CachedText& cached : kit.texts) {
        if (cached.address == text && cached.font == font && cached.colour == colour &&
            cached.bytes == text) {
            return &cached;
        }
    }
    return nullptr;
}

CachedText& FreeTextSlot() {
    if (kit.texts.size() < kTextCacheSize) return kit.texts.emplace_back();
    CachedText* oldest = &kit.texts.front();
    for (CachedText& cached : kit.texts) {
        if (cached.lastUse < oldest->lastUse) oldest = &cached;
    }
    SDL_DestroyTexture(oldest->texture);
    *oldest = CachedText{};
    return *oldest;
}

CachedText* RenderText(const char* text, int font, uint32_t colour) {
    const std::string utf8 = Cp932ToDrawableUtf8(text);
    const SDL_Color sdlColour{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                              static_cast<Uint8>(colour), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Solid(FontOf(font), utf8.c_str(), sdlColour);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(kit.renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    CachedText& slot = FreeTextSlot();
    slot = CachedText{text, text, font, colour, texture, width, height, 0};
    return &slot;
}

int DrawText(int x, int y, uint32_t colour, int font, const char* text) {
    if (!kit.running || FontOf(font) == nullptr) return -1;
    if (text == nullptr || text[0] == '\0') return 0;
    CachedText* cached = FindCachedText(text, font, colour);
    if (cached == nullptr) cached = RenderText(text, font, colour);
    if (cached == nullptr) return -1;
    cached->lastUse = ++kit.textUses;
    const SDL_Rect where{x, y, cached->width, cached->height};
    return SDL_RenderCopy(kit.renderer, cached->texture, nullptr, &where) == 0 ? 0 : -1;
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

int OpenFont(const std::string& face, int size, int thickness, int fontType) {
    const FontFile file = FindJapaneseFont(face);
    if (file.path.empty()) {
        KitLog("font \"%s\" %d px: no font with Japanese glyphs: %s", face.c_str(), size,
               file.reason.c_str());
        return -1;
    }
    TTF_Font* ttf = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (ttf == nullptr) {
        KitLog("font \"%s\" %d px: cannot open %s: %s", face.c_str(), size, file.path.c_str(),
               TTF_GetError());
        return -1;
    }
    if (thickness >= kBoldFromThickness) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    if (fontType == 0) TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
    kit.fonts.push_back(Font{ttf, file.path});
    KitLog("font \"%s\" %d px%s: %s (index %d)", face.c_str(), size,
           thickness >= kBoldFromThickness ? " bold" : "", file.path.c_str(), file.index);
    return static_cast<int>(kit.fonts.size());
}

}  // namespace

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
    OpenKitLog(lock == LockResult::Acquired ? LogStart::Rewrite : LogStart::Append);
    KitLog("kit starting");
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
    kit.defaultFont = OpenFont(kDefaultFace, kDefaultFontSize, kDefaultFontThickness, 0);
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

int LoadImageFile(const char* path, int /*flags*/) {
    if (!kit.running || path == nullptr) return -1;
    const std::string utf8 = Cp932ToUtf8(path);
    const auto known = kit.imageByPath.find(utf8);
    if (known != kit.imageByPath.end()) return known->second;

    const std::string missing = MissingFileReason(utf8);
    if (!missing.empty()) {
        KitLog("LoadImageFile \"%s\" failed: %s", utf8.c_str(), missing.c_str());
        return -1;
    }
    SDL_Surface* surface = IMG_Load(utf8.c_str());
    if (surface == nullptr) {
        KitLog("LoadImageFile \"%s\" failed: %s", utf8.c_str(), IMG_GetError());
        return -1;
    }
    const bool opaque = IsOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(kit.renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        KitLog("LoadImageFile \"%s\" failed: %s", utf8.c_str(), SDL_GetError());
        return -1;
    }
    kit.images.push_back(Image{texture, width, height, opaque});
    const int handle = static_cast<int>(kit.images.size());
    kit.imageByPath.emplace(utf8, handle);
    return handle;
}

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int /*charSet*/,
                       int /*edgeSize*/, int /*italic*/, int /*reserved*/, int /*handle*/) {
    if (!kit.running || face == nullptr) return -1;
    return OpenFont(Cp932ToUtf8(face), size, thickness, fontType);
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

int DrawImage(int x, int y, int handle, int transparent) {
    if (!kit.running || !ValidImage(handle)) return -1;
    const Image& image = kit.images[handle - 1];
    // Blending costs a read of every pixel below; an opaque picture drawn opaque needs none.
    const bool blend = transparent != 0 && !(image.opaque && kit.blendAlpha == 255);
    SDL_SetTextureBlendMode(image.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(image.texture, static_cast<Uint8>(kit.blendAlpha));
    const SDL_Rect where{x, y, image.width, image.height};
    return SDL_RenderCopy(kit.renderer, image.texture, nullptr, &where) == 0 ? 0 : -1;
}

int SetBlend(int mode, int value) {
    if (mode == kBlendOpaque) {
        kit.blendAlpha = 255;
        return 0;
    }
    if (mode != kBlendAlpha) return -1;
    kit.blendAlpha = value < 0 ? 0 : (value > 255 ? 255 : value);
    return 0;
}

uint32_t PackColour(int r, int g, int b) {
    return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           static_cast<uint32_t>(b & 0xFF);
}

int DrawPlainText(int x, int y, const char* text, uint32_t colour, uint32_t /*edgeColour*/) {
    return DrawText(x, y, colour, kit.defaultFont, text);
}

int DrawTextWithFont(int x, int y, uint32_t colour, int font, const char* text) {
    return DrawText(x, y, colour, font, text);
}

// ---- For the kit's own tests and benchmarks ----

SDL_Renderer* KitRenderer() {
    return kit.renderer;
}

std::string KitFontFile(int font) {
    if (FontOf(font) == nullptr) return {};
    return kit.fonts[font - 1].file;
}

TTF_Font* KitTtfFont(int font) {
    return FontOf(font);
}

size_t KitCachedTextCount() {
    return kit.texts.size();
}
