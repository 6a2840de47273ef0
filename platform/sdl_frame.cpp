// The kit's frame. The game clears and draws its whole 640 x 480 frame on every pass;
// the kit only records those operations, and at PresentFrame compares them with the
// frame on screen. An unchanged frame is neither drawn nor presented: the kit waits out
// the display's frame period instead, so the game still makes one pass per displayed
// frame. A changed frame is drawn into a frame texture, which is scaled to the window in
// whole steps where it fits, letterboxed in black, and presented; on the software
// renderer's plain framebuffer, whose window keeps what it was given, only the part
// that changed is scaled and copied to the window. The window is shown with the first
// frame the game drew, so it never appears empty.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/end_signals.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/kit_log.h"
#include "platform/sdl_kit.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kFallbackRefreshHz = 60;
constexpr int kCalibrationPasses = 30;  // passes presented at start to time the display
constexpr int kFastPresentsForOwnPacing = 6;
constexpr int kBandRows = 16;  // rows of a new frame read back at a time

struct Frame {
    std::vector<DrawOp> ops;
    std::string textBytes;  // every text of the frame, each NUL-terminated

    void Clear() {
        ops.clear();
        textBytes.clear();
    }
};

// The same picture on screen: everything but the text's address, which only finds the
// rendered line again.
bool SameDrawing(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.handle == b.handle &&
           a.colour == b.colour && a.blend == b.blend && a.transparent == b.transparent &&
           a.textLength == b.textLength;
}

bool SameFrame(const Frame& a, const Frame& b) {
    return a.ops.size() == b.ops.size() && a.textBytes == b.textBytes &&
           std::equal(a.ops.begin(), a.ops.end(), b.ops.begin(), SameDrawing);
}

// How long one pass lasts. Presenting through OpenGL waits for the display on most
// systems, and the kit times those presents at start to learn the display's real rate
// (Xvfb's stand-in for vsync, for one, runs at 62.5 Hz, not at the 60 Hz it reports).
// Where presenting is known not to wait, as with the software renderer's own
// framebuffer, nothing is timed: the kit paces at the rate of the display's mode from
// the first pass. A pass that does not present, or whose present did not wait, sleeps
// until its frame is due.
struct Pacing {
    Clock::duration refreshPeriod = std::chrono::microseconds(16667);  // from the display mode
    Clock::duration period = refreshPeriod;  // one pass, once the presents are timed
    Clock::time_point due{};                 // when the last pass's frame was due
    bool started = false;
    int calibrationLeft = kCalibrationPasses;
    int fastPresents = 0;                // in a row, while calibrating
    std::vector<Clock::duration> waits;  // between presents that both waited
    Clock::time_point lastWaitedPresent{};
    bool lastPresentWaited = false;
};

struct Counts {
    long passes = 0;
    long drawn = 0;      // frames drawn because they changed
    long presented = 0;  // presents, the redrawn ones included
    Clock::time_point firstPassEnd{};
    Clock::duration stoodStill{};  // waiting for the window to be active again
    // Presents after the one that showed the window: a changed frame drawn, or the frame
    // on screen, copied scaled to the window and presented.
    long timedPresents = 0;
    Clock::duration presentTime{};
    Clock::duration longestPresent{};
    int longestW = 0;  // the window's size at the longest present
    int longestH = 0;
};

struct FrameState {
    SDL_Texture* texture = nullptr;  // the 640 x 480 frame; the renderer's target
    Frame pending;                   // drawn since the last present
    Frame shown;                     // in the texture and on screen
    bool windowShown = false;
    bool stale = false;        // the window lost its content or changed size
    bool textureLost = false;  // the renderer dropped the texture's content
    std::vector<Uint32> pixelBand;  // rows of a new frame, read back to compare
    Pacing pacing;
    Counts counts;
};

FrameState frame;

void SetRefreshPeriod() {
    SDL_DisplayMode mode{};
    int hz = kFallbackRefreshHz;
    const int display = SDL_GetWindowDisplayIndex(KitWindow());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        hz = mode.refresh_rate;
    }
    frame.pacing.refreshPeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / hz;
    frame.pacing.period = frame.pacing.refreshPeriod;
    KitLog("display refresh: %d Hz%s", hz, mode.refresh_rate > 0 ? "" : " (assumed)");
}

void DrawOps(const Frame& drawn) {
    SDL_Renderer* renderer = KitRenderer();
    SDL_SetRenderTarget(renderer, frame.texture);
    for (const DrawOp& op : drawn.ops) {
        switch (op.kind) {
            case DrawKind::Clear:
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                break;
            case DrawKind::Picture:
                DrawPictureNow(op);
                break;
            case DrawKind::Text:
                DrawTextNow(op, drawn.textBytes.data() + op.textStart);
                break;
        }
    }
}

void CountPresentTime(Clock::duration took, int w, int h) {
    Counts& counts = frame.counts;
    counts.timedPresents += 1;
    counts.presentTime += took;
    if (took > counts.longestPresent) {
        counts.longestPresent = took;
        counts.longestW = w;
        counts.longestH = h;
    }
}

// Where the frame lies in a window of w x h pixels: as large as fits with its aspect
// kept, in whole multiples when the window holds at least one, centred.
SDL_Rect FitFrame(int w, int h, bool& wholeSteps) {
    double scale =
        std::min(static_cast<double>(w) / kFrameWidth, static_cast<double>(h) / kFrameHeight);
    wholeSteps = scale >= 1.0;
    if (wholeSteps) scale = std::floor(scale);
    const int fitW = static_cast<int>(std::lround(kFrameWidth * scale));
    const int fitH = static_cast<int>(std::lround(kFrameHeight * scale));
    return SDL_Rect{(w - fitW) / 2, (h - fitH) / 2, fitW, fitH};
}

constexpr SDL_Rect kWholeFrame{0, 0, kFrameWidth, kFrameHeight};

// The part of the frame just drawn into the texture that differs from the frame on
// screen: the bounds of the pixels that changed, empty when none did; the whole frame
// when that cannot be told. On the plain framebuffer only: its window surface, in the
// kit's memory, holds the frame on screen scaled in whole steps, so each frame pixel is
// read back from the middle of its block there. The texture is read a band of rows at
// a time, a copy in memory, in the window surface's pixel format.
SDL_Rect ChangedPart() {
    if (frame.stale || !frame.windowShown) return kWholeFrame;
    SDL_Surface* window = SDL_GetWindowSurface(KitWindow());
    if (window == nullptr || window->format->BytesPerPixel != sizeof(Uint32)) return kWholeFrame;
    bool wholeSteps = true;
    const SDL_Rect where = FitFrame(window->w, window->h, wholeSteps);
    if (!wholeSteps) return kWholeFrame;
    const int scale = where.w / kFrameWidth;
    const Uint32 colour = window->format->Rmask | window->format->Gmask | window->format->Bmask;
    std::vector<Uint32>& band = frame.pixelBand;
    band.resize(static_cast<size_t>(kFrameWidth) * kBandRows);
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return kWholeFrame;
    int top = kFrameHeight, bottom = -1, left = kFrameWidth, right = -1;
    bool readBack = true;
    for (int bandTop = 0; bandTop < kFrameHeight && readBack; bandTop += kBandRows) {
        const SDL_Rect rows{0, bandTop, kFrameWidth, std::min(kBandRows, kFrameHeight - bandTop)};
        readBack = SDL_RenderReadPixels(KitRenderer(), &rows, window->format->format, band.data(),
                                        kFrameWidth * static_cast<int>(sizeof(Uint32))) == 0;
        for (int y = bandTop; readBack && y < bandTop + rows.h; ++y) {
            const Uint32* now = &band[static_cast<size_t>(y - bandTop) * kFrameWidth];
            const auto* shownRow = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(window->pixels) +
                static_cast<size_t>(where.y + y * scale + scale / 2) * window->pitch);
            const Uint32* shown = shownRow + where.x + scale / 2;
            const auto same = [&](int x) { return ((now[x] ^ shown[x * scale]) & colour) == 0; };
            int l = 0;
            while (l < kFrameWidth && same(l)) ++l;
            if (l == kFrameWidth) continue;
            int r = kFrameWidth - 1;
            while (same(r)) --r;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, l);
            right = std::max(right, r);
        }
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    if (!readBack) return kWholeFrame;
    if (bottom < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// On the plain framebuffer, whose window keeps what was put there, a changed part of a
// frame scaled in whole steps is put on screen alone: only its rectangle of the window is
// drawn and copied to the window. False when the whole window has to be presented.
bool PresentPart(const SDL_Rect& part, const SDL_Rect& where, bool wholeSteps) {
    if (!KitPlainFramebuffer() || !wholeSteps || frame.stale || !frame.windowShown) return false;
    const int scale = where.w / kFrameWidth;
    const SDL_Rect to{where.x + part.x * scale, where.y + part.y * scale, part.w * scale,
                      part.h * scale};
    SDL_Renderer* renderer = KitRenderer();
    SDL_RenderCopy(renderer, frame.texture, &part, &to);
    SDL_RenderFlush(renderer);
    return SDL_UpdateWindowSurfaceRects(KitWindow(), &to, 1) == 0;
}

// Copies the frame texture to the window, black around it, and presents; part, the part
// of the frame that changed, alone where it can be. The present is timed from start,
// which for a changed frame is before it was drawn.
void PresentOnWindow(Clock::time_point start = Clock::now(), const SDL_Rect& part = kWholeFrame) {
    const bool timed = frame.windowShown;
    SDL_Renderer* renderer = KitRenderer();
    if (frame.textureLost) {
        frame.textureLost = false;
        DrawOps(frame.shown);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    bool wholeSteps = true;
    const SDL_Rect where = FitFrame(w, h, wholeSteps);
    SDL_SetTextureScaleMode(frame.texture, wholeSteps ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (PresentPart(part, where, wholeSteps)) {
        SDL_SetRenderTarget(renderer, frame.texture);
        frame.counts.presented += 1;
        if (timed) CountPresentTime(Clock::now() - start, w, h);
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, frame.texture, nullptr, &where);
    if (!frame.windowShown) {
        SDL_RenderFlush(renderer);  // drawn first, so that the window appears with it
        SDL_ShowWindow(KitWindow());
        frame.windowShown = true;
        KitLog("window shown with the first frame drawn");
    }
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, frame.texture);
    frame.stale = false;
    frame.counts.presented += 1;
    if (timed) CountPresentTime(Clock::now() - start, w, h);
}

bool Calibrating() {
    return frame.windowShown && frame.pacing.calibrationLeft > 0;
}

// Draws and presents the pending frame when it differs from the one on screen, or
// presents the frame on screen again when the window needs it. True when it presented.
bool PresentIfChanged() {
    const Frame& pending = frame.pending;
    const bool changed = !pending.ops.empty() && (pending.ops.front().kind != DrawKind::Clear ||
                                                  !SameFrame(pending, frame.shown));
    const Clock::time_point start = Clock::now();
    SDL_Rect part = kWholeFrame;
    if (changed) {
        DrawOps(pending);
        if (KitPlainFramebuffer()) part = ChangedPart();
        std::swap(frame.pending, frame.shown);
        frame.counts.drawn += 1;
    }
    frame.pending.Clear();
    const bool repaint = frame.windowShown && (frame.stale || Calibrating());
    // A frame drawn differently into the same pixels leaves nothing to present, once the
    // window is shown.
    const bool newPixels = changed && (part.w > 0 || !frame.windowShown);
    if (!repaint && !newPixels) return false;
    PresentOnWindow(start, repaint ? kWholeFrame : part);
    return true;
}

// The median wait between presents, then the mean over all of them counted in frames, so
// that a present that missed a frame does not skew the period.
Clock::duration MeasuredPeriod(std::vector<Clock::duration> waits) {
    std::sort(waits.begin(), waits.end());
    const Clock::duration median = waits[waits.size() / 2];
    Clock::duration total{};
    long frames = 0;
    for (const Clock::duration wait : waits) {
        total += wait;
        frames += std::max(1L, std::lround(static_cast<double>(wait.count()) / median.count()));
    }
    return total / frames;
}

void FinishCalibration() {
    Pacing& pacing = frame.pacing;
    pacing.calibrationLeft = 0;
    const double refreshMs = Milliseconds(pacing.refreshPeriod).count();
    if (pacing.waits.size() < kCalibrationPasses / 2) {
        pacing.period = pacing.refreshPeriod;
        KitLog("presenting does not wait for vsync: pacing frames in the kit, %.3f ms", refreshMs);
        return;
    }
    pacing.period = MeasuredPeriod(pacing.waits);
    KitLog("presenting waits for the display: frame period %.3f ms over %zu frames",
           Milliseconds(pacing.period).count(), pacing.waits.size());
}

// While calibrating, presents follow one another closely, so that a present that waits
// for the display shows it; one that does not wait is followed by a short sleep only.
void CalibratePresent(Clock::time_point start, Clock::time_point end) {
    Pacing& pacing = frame.pacing;
    const bool waited = end - start >= pacing.refreshPeriod / 2;
    if (waited && pacing.lastPresentWaited) pacing.waits.push_back(end - pacing.lastWaitedPresent);
    pacing.lastPresentWaited = waited;
    pacing.lastWaitedPresent = end;
    pacing.fastPresents = waited ? 0 : pacing.fastPresents + 1;
    pacing.calibrationLeft -= 1;
    if (pacing.calibrationLeft == 0 || pacing.fastPresents >= kFastPresentsForOwnPacing) {
        FinishCalibration();
    }
    pacing.due = end;
    if (!waited) std::this_thread::sleep_until(end + pacing.refreshPeriod / 4);
}

// Ends the pass one frame period after the last one was due. A pass that ends late by
// less than a frame, having waited for the display or not, keeps to the schedule, so
// the next one is that much shorter, as with vsync; one that ends later still sets the
// schedule afresh: the game does not race to catch up.
void Pace(Clock::time_point start, bool presented) {
    Pacing& pacing = frame.pacing;
    const Clock::time_point end = Clock::now();
    if (!pacing.started) {
        pacing.started = true;  // nothing was on screen yet: nothing to wait for
        pacing.due = end;
        frame.counts.firstPassEnd = end;
        return;
    }
    if (presented && pacing.calibrationLeft > 0) return CalibratePresent(start, end);
    const Clock::time_point next = pacing.due + pacing.period;
    if (end < next) {
        std::this_thread::sleep_until(next);
        pacing.due = next;
    } else {
        pacing.due = end < next + pacing.period ? next : end;
    }
}

}  // namespace

bool OpenFrame() {
    SDL_Renderer* renderer = KitRenderer();
    frame.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      kFrameWidth, kFrameHeight);
    if (frame.texture == nullptr || SDL_SetRenderTarget(renderer, frame.texture) != 0) {
        KitLog("KitInit failed: no frame texture: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame.texture, SDL_BLENDMODE_NONE);
    frame.pacing.waits.reserve(kCalibrationPasses);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SetRefreshPeriod();
    if (KitPlainFramebuffer()) {
        frame.pacing.calibrationLeft = 0;
        KitLog("presenting does not wait for the display: pacing frames in the kit, %.3f ms",
               Milliseconds(frame.pacing.period).count());
    }
    return true;
}

void ReleaseFrame() {
    if (frame.texture != nullptr) SDL_DestroyTexture(frame.texture);
    frame = FrameState{};
}

void RecordDraw(const DrawOp& op, const char* text) {
    // A clear of the whole frame hides everything drawn before it.
    if (op.kind == DrawKind::Clear) frame.pending.Clear();
    DrawOp& added = frame.pending.ops.emplace_back(op);
    if (text == nullptr) return;
    added.textStart = static_cast<uint32_t>(frame.pending.textBytes.size());
    frame.pending.textBytes.append(text);
    added.textLength = static_cast<uint32_t>(frame.pending.textBytes.size()) - added.textStart;
    frame.pending.textBytes.push_back('\0');
}

void RedrawWhenShown() {
    frame.stale = true;
}

void LoseFrameTexture() {
    frame.textureLost = true;
    frame.stale = true;
}

void ShowFrameAgain() {
    if (frame.windowShown && frame.stale) PresentOnWindow();
}

void ResetPacing() {
    const Clock::time_point now = Clock::now();
    if (frame.pacing.started) frame.counts.stoodStill += now - frame.pacing.due;
    frame.pacing.due = now;
}

// Passes per second from the end of the first pass, time spent standing still left out.
void LogPacing() {
    const Counts& counts = frame.counts;
    const double stoodStill = std::chrono::duration<double>(counts.stoodStill).count();
    const double seconds =
        std::chrono::duration<double>(frame.pacing.due - counts.firstPassEnd).count() - stoodStill;
    KitLog(
        "passes: %ld in %.2f s running (%.2f s standing still), %.2f per second; "
        "frames drawn: %ld, presented: %ld",
        counts.passes, seconds, stoodStill, seconds > 0 ? (counts.passes - 1) / seconds : 0.0,
        counts.drawn, counts.presented);
    if (counts.timedPresents == 0) return;
    KitLog("presents after the first: %ld, mean %.2f ms, longest %.2f ms in a %d x %d window%s",
           counts.timedPresents,
           Milliseconds(counts.presentTime).count() / static_cast<double>(counts.timedPresents),
           Milliseconds(counts.longestPresent).count(), counts.longestW, counts.longestH,
           KitPlainFramebuffer() ? "" : " (waits for the display included)");
}

int PresentFrame() {
    if (!KitRunning() || KitClosed()) return -1;
    if (ContinuedSinceAsked()) ResetPacing();  // stopped meanwhile: standing still too
    const Clock::time_point start = Clock::now();
    frame.counts.passes += 1;
    const bool presented = PresentIfChanged();
    Pace(start, presented);
    return 0;
}

int ClearBackBuffer(const void* /*rect*/) {
    if (!KitRunning()) return -1;
    RecordDraw(DrawOp{});
    return 0;
}

// ---- For the kit's own tests and benchmarks ----

void KitDrawPendingFrame() {
    DrawOps(frame.pending);
    frame.textureLost = true;  // the texture no longer holds the frame on screen
}

long KitFramesPresented() {
    return frame.counts.presented;
}

void KitPresentShownFrame() {
    frame.stale = true;
    ShowFrameAgain();
}

void KitPresentPendingFrame() {
    PresentIfChanged();
}
