// One frame of the menu and of the scene player, update and draw, as the frame loop
// runs them. Linked with the do-nothing kit it measures the game's own work; linked
// with the SDL kit (under an X display, software renderer) also what the kit does on
// every pass: finding the rendered lines and recording the drawing, which it carries
// out only when the frame changed (text_draw_bench measures that).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "platform/kit.h"
#include "screens/screens.h"

namespace {

void StartKit() {
    static bool started = false;
    if (started) return;
    started = true;
    // The SDL kit reads pictures from 画像/ in the working folder; BENCH_WORK_FOLDER names it.
    if (const char* folder = std::getenv("BENCH_WORK_FOLDER")) {
        if (chdir(folder) != 0) std::abort();
    }
    KitInit();
    SelectBackBuffer(kBackBuffer);
    game = GameState{};
    game.font = CreateFontToHandle("ＭＳ ゴシック", 18, 9, 0, -1, -1, 0, -1, -1);
}

void Frame(void (*update)(), void (*draw)()) {
    ClearBackBuffer(nullptr);
    update();
    draw();
}

void BM_MenuFrame(benchmark::State& state) {
    StartKit();
    keyHeld = {};
    ChangeScreen(ScreenMode::Menu);
    for (auto _ : state) Frame(MenuUpdate, MenuDraw);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// Scene 1, staged, on a page of text; no key is pressed.
void BM_SceneFrame(benchmark::State& state) {
    StartKit();
    keyHeld = {};
    game.listPage = 0;
    game.selection = 1;
    ChangeScreen(ScreenMode::Scene);
    game.pageNo = 1;
    ApplyStagePreset();
    game.pageNo = 12;
    for (auto _ : state) Frame(SceneUpdate, SceneDraw);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// Down pressed on every frame: a new page of text every frame, chaining through scenes.
void BM_SceneFramePageTurn(benchmark::State& state) {
    StartKit();
    game.listPage = 0;
    game.selection = 5;
    ChangeScreen(ScreenMode::Scene);
    for (auto _ : state) {
        keyHeld = {};
        keyHeld[kKeyDown] = 1;
        if (SceneIndex(game) > 25) {
            game.selection = 5;
            ChangeScreen(ScreenMode::Scene);
        }
        Frame(SceneUpdate, SceneDraw);
    }
}
BENCHMARK(BM_SceneFramePageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
