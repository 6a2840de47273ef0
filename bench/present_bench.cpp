// Presents with the SDL kit as the game makes them, in windows from 480 x 360 to
// 3840 x 2160: through the software renderer unless SDL_RENDER_DRIVER names another.
// The whole frame presented again, scaled, black around it, as after a resize or an
// expose; and a page turn: the next page's text drawn and presented. On the software
// path nothing waits for the display, so these are the times themselves. Run under an X
// display of at least 3840 x 2160 (bench/run_benchmarks.sh starts Xvfb so).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

int font = 0;

void StartKit() {
    static bool started = false;
    if (started) return;
    started = true;
    char folder[] = "/tmp/present_bench_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    setenv("XDG_RUNTIME_DIR", folder, 1);
    // A picture of the whole frame: rows of colour.
    SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (rows == nullptr) std::abort();
    for (int y = 0; y < 480; y += 8) {
        const SDL_Rect band{0, y, 640, 8};
        SDL_FillRect(rows, &band, 0xFF000000u | static_cast<Uint32>(y * 0x010203));
    }
    if (IMG_SavePNG(rows, "frame.png") != 0) std::abort();
    SDL_FreeSurface(rows);
    if (KitInit() != 0) std::abort();
    font = CreateFontToHandle("ＭＳ ゴシック", 18, 9, 0, -1, -1, 0, -1, -1);
    ClearBackBuffer(nullptr);
    DrawTextWithFont(30, 380, 0xFFFFFF, font, "「世界征服の計画ですわ！");
    PresentFrame();  // drawn and shown
}

// Resizes the window from outside, as a tiling desktop would, and waits until SDL has
// seen the new size.
void ResizeWindow(int w, int h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(KitWindow(), &info) || info.subsystem != SDL_SYSWM_X11) std::abort();
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
    XFlush(info.info.x11.display);
    for (int tries = 0; tries < 500; ++tries) {
        PumpMessages();
        int nowW = 0;
        int nowH = 0;
        SDL_GetWindowSize(KitWindow(), &nowW, &nowH);
        if (nowW == w && nowH == h) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::abort();
}

void BM_ScaledPresent(benchmark::State& state) {
    StartKit();
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    ResizeWindow(w, h);
    KitPresentShownFrame();  // the first present at a new size makes the window's buffer
    for (auto _ : state) KitPresentShownFrame();
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h));
}

// Two pages of a scene in turn: a title picture that stays, three lines of text that
// change.
void BM_PageTurn(benchmark::State& state) {
    StartKit();
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    ResizeWindow(w, h);
    KitPresentShownFrame();
    static const char* const kPages[2][3] = {
        {"「わたくしの計画によれば、世界征服はもう目前ですわよ！", "「予算は三千二百十二円ですけど", "「足りませんわね"},
        {"「では作戦会議を始めますわ", "「議題は、世界征服について", "「毎週それですよね"},
    };
    const int picture = LoadImageFile("frame.png", 0);
    long turn = 0;
    for (auto _ : state) {
        ClearBackBuffer(nullptr);
        DrawImage(0, 0, picture, 1);
        for (int row = 0; row < 3; ++row) {
            DrawTextWithFont(30, 380 + 30 * row, 0xFFFFFF, font, kPages[turn % 2][row]);
        }
        KitPresentPendingFrame();
        ++turn;
    }
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h));
}

// The window sizes: 1x; 0.75x, smooth; 2x; 4x with black left and right.
void WindowSizes(benchmark::internal::Benchmark* bench) {
    constexpr std::pair<int, int> kSizes[] = {{640, 480}, {480, 360}, {1280, 960}, {3840, 2160}};
    for (const auto& [w, h] : kSizes) bench->Args({w, h});
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ScaledPresent)->Apply(WindowSizes);
BENCHMARK(BM_PageTurn)->Apply(WindowSizes);

}  // namespace

BENCHMARK_MAIN();
