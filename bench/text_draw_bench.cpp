// One frame's text of a scene page, three lines of 31 double-byte characters, drawn with
// the SDL kit: the first draw rasterises each line, a redraw finds it rendered already.
// Run under an X display (bench/run_benchmarks.sh starts Xvfb) with the software renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/kit.h"
#include "platform/kit_internal.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

const std::array<const char*, 3> kPage = {
    "「わたくしの計画によれば、世界征服はもう目前ですわよ！",
    "予算も人員も足りないなどと言う者は、すべて却下ですわ。",
    "さあ、今日も元気に作戦会議を始めますわよ、皆さん！！",
};

int StartKit() {
    static int font = 0;
    if (font != 0) return font;
    char folder[] = "/tmp/text_bench_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
    setenv("XDG_RUNTIME_DIR", folder, 1);
    if (KitInit() != 0) std::abort();
    font = CreateFontToHandle("ＭＳ ゴシック", 18, 9, 0, -1, -1, 0, -1, -1);
    if (font <= 0) std::abort();
    return font;
}

void DrawPage(int font, const std::array<const char*, 3>& page) {
    for (int row = 0; row < 3; ++row) {
        DrawTextWithFont(30, 380 + 30 * row, kWhite, font, page[row]);
    }
}

// Each iteration draws lines the kit has not seen: fresh copies of the page's text.
void BM_PageFirstDraw(benchmark::State& state) {
    const int font = StartKit();
    std::array<std::string, 3> copies;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::array<const char*, 3> page{};
        for (int row = 0; row < 3; ++row) {
            // A new address and new bytes: the cache cannot know them.
            copies[row] = std::string(kPage[row]) + (round % 2 == 0 ? "" : "　");
            page[row] = copies[row].c_str();
        }
        ++round;
        ClearBackBuffer(nullptr);
        state.ResumeTiming();
        DrawPage(font, page);
    }
    state.counters["lines/s"] =
        benchmark::Counter(3.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageFirstDraw)->Unit(benchmark::kMicrosecond);

void BM_PageCachedRedraw(benchmark::State& state) {
    const int font = StartKit();
    DrawPage(font, kPage);
    for (auto _ : state) DrawPage(font, kPage);
    state.counters["lines/s"] =
        benchmark::Counter(3.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageCachedRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
