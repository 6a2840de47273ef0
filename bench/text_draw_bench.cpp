// One frame's text of a scene page, three lines of 31 double-byte characters, drawn with
// the SDL kit: the first draw rasterises each line, a redraw finds it rendered already
// and only records it, and a frame that changed is drawn into the frame texture.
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
    "「わたくしの計画によれば、世界征服はもう目前ですわよ！皆さん！",
    "予算も人員も足りないなどと言う者は、すべて却下ですわ。おーっほ",
    "さあ、今日も元気に作戦会議を始めますわよ、皆さん！！ルサリオ！",
};

// Every line is 31 double-byte characters, the longest a page may hold.
static_assert(sizeof("「わたくしの計画によれば、世界征服はもう目前ですわよ！皆さん！") == 63);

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

// The page's line with its last three characters replaced by the full-width digits of
// n: still 31 characters, and new to the kit for each n it has not drawn lately.
std::string NumberedLine(const char* line, int n) {
    static const char* const kDigits[] = {"０", "１", "２", "３", "４",
                                          "５", "６", "７", "８", "９"};
    std::string text(line);
    text.resize(text.size() - 6);
    for (int divisor : {100, 10, 1}) text += kDigits[(n / divisor) % 10];
    return text;
}

// Each iteration draws three lines the kit has not seen, so every line is rasterised.
void BM_PageFirstDraw(benchmark::State& state) {
    const int font = StartKit();
    std::array<std::string, 3> copies;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::array<const char*, 3> page{};
        for (int row = 0; row < 3; ++row) {
            copies[row] = NumberedLine(kPage[row], round % 1000);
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
    for (auto _ : state) {
        ClearBackBuffer(nullptr);
        DrawPage(font, kPage);
    }
    state.counters["lines/s"] =
        benchmark::Counter(3.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageCachedRedraw)->Unit(benchmark::kMicrosecond);

// What a changed frame costs: the recorded page drawn into the frame texture.
void BM_PageDrawnIntoFrame(benchmark::State& state) {
    const int font = StartKit();
    for (auto _ : state) {
        ClearBackBuffer(nullptr);
        DrawPage(font, kPage);
        KitDrawPendingFrame();
    }
    state.counters["lines/s"] =
        benchmark::Counter(3.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageDrawnIntoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
