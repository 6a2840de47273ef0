// A long run of random keyboard snapshots through the game's logic and the real
// catalogue, with the recording kit standing in for the window. Each frame runs as the
// frame loop runs it; after every frame the state must still make sense: mode one of
// the three screens, listPage 0 to 9, pageNo and selection not negative, and every
// text slot pointing at a text the game knows. The keys come from a seeded generator,
// so any failure is replayed by its seed, which the failure prints.
// Usage: soak_test [FRAMES [SEED]]   (SEED also from SOAK_SEED; else a fresh one)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_set>

#include "app/frame_loop.h"
#include "app/game_state.h"
#include "app/key_hold.h"
#include "scenes/script.h"
#include "screens/texts.h"
#include "tests/recording_kit.h"

namespace {

constexpr long kDefaultFrames = 1000000;
constexpr size_t kLongestText = 4096;  // bytes; a known text must end within them

constexpr int kGameKeys[] = {kKeyEscape, kKeyEnter, kKeySpace, kKeyUp,
                             kKeyLeft,   kKeyRight, kKeyDown};

// ---- The texts a slot may point at ----------------------------------------------------

struct KnownTexts {
    std::unordered_set<const char*> addresses;
    std::string problem;  // a text of the game that does not end in time
};

void Add(KnownTexts& known, const char* text, const std::string& where) {
    if (text == nullptr) return;
    if (std::memchr(text, '\0', kLongestText) == nullptr) known.problem = where + ": no NUL";
    known.addresses.insert(text);
}

KnownTexts CollectKnownTexts() {
    KnownTexts known;
    Add(known, kEmptyText, "the empty text");
    Add(known, kInitialText, "the initial text");
    for (size_t i = 0; i < menuTitles.size(); ++i) Add(known, menuTitles[i], "menu title");
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        const SceneScript* script = FindSceneScript(scene);
        for (int page = 0; script != nullptr && page < script->pageCount; ++page) {
            for (const char* line : script->pages[page].lines) {
                Add(known, line, "scene " + std::to_string(scene));
            }
        }
    }
    if (const EpilogueScript* epilogue = FindEpilogue()) {
        for (const char* line : epilogue->lines) Add(known, line, "epilogue");
    }
    return known;
}

// ---- Keys -----------------------------------------------------------------------------

// Runs of frames with a style of their own: how often a key is down, how often the
// snapshot of the frame before is simply held, and whether some other key joins in.
struct KeyStyle {
    double down = 0.1;
    double hold = 0.5;
    double stray = 0.0;
    long framesLeft = 0;
};

class KeyGenerator {
public:
    explicit KeyGenerator(uint64_t seed) : random_(seed) {}

    const KeySnapshot& Next() {
        if (style_.framesLeft-- <= 0) NewStyle();
        if (Chance(style_.hold)) return snapshot_;
        snapshot_ = {};
        for (int code : kGameKeys) snapshot_[code] = Chance(style_.down) ? 1 : 0;
        if (Chance(style_.stray)) snapshot_[Uniform(0, kKeyCount - 1)] = 1;
        return snapshot_;
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void NewStyle() {
        style_.down = std::uniform_real_distribution<double>(0.0, 0.6)(random_);
        style_.hold = std::uniform_real_distribution<double>(0.0, 0.95)(random_);
        style_.stray = Chance(0.3) ? 0.2 : 0.0;
        style_.framesLeft = Uniform(1, 5000);
    }

    std::mt19937_64 random_;
    KeyStyle style_;
    KeySnapshot snapshot_{};
};

// ---- Checks ---------------------------------------------------------------------------

const char* ModeName(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Title:
            return "Title";
        case ScreenMode::Scene:
            return "Scene";
        case ScreenMode::Menu:
            return "Menu";
    }
    return nullptr;
}

// What is wrong with the state after a frame, or empty.
std::string Problem(const KnownTexts& known) {
    if (ModeName(game.mode) == nullptr) {
        return "mode is " + std::to_string(static_cast<int>(game.mode));
    }
    if (game.listPage < 0 || game.listPage > 9) return "listPage " + std::to_string(game.listPage);
    if (game.pageNo < 0) return "pageNo " + std::to_string(game.pageNo);
    if (game.selection < 0) return "selection " + std::to_string(game.selection);
    for (int slot = 0; slot < kTextSlots; ++slot) {
        if (known.addresses.count(game.lines[slot]) == 0) {
            return "text slot " + std::to_string(slot) + " points at an unknown text";
        }
    }
    return {};
}

uint64_t ChooseSeed(int argc, char** argv) {
    if (argc > 2) return std::strtoull(argv[2], nullptr, 10);
    if (const char* seed = std::getenv("SOAK_SEED")) return std::strtoull(seed, nullptr, 10);
    return (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : kDefaultFrames;
    const uint64_t seed = ChooseSeed(argc, argv);
    std::printf("soak: %ld frames, seed %llu\n", frames, static_cast<unsigned long long>(seed));

    const KnownTexts known = CollectKnownTexts();
    if (!known.problem.empty()) {
        std::printf("FAILED: %s\n", known.problem.c_str());
        return 1;
    }
    game = GameState{};
    keyHeld = {};
    ResetRecordingKit();
    KeyGenerator keys(seed);
    long deepestScene = 0;
    int modesSeen = 0;

    const auto start = std::chrono::steady_clock::now();
    for (long frame = 1; frame <= frames; ++frame) {
        recordingKit.calls.clear();  // the soak checks state, not the calls
        UpdateKeyHeld(keys.Next().data());
        modesSeen |= 1 << static_cast<int>(game.mode);  // the screen this frame runs
        RunScreen(game.mode);
        const std::string problem = Problem(known);
        if (!problem.empty()) {
            std::printf(
                "FAILED: seed %llu, frame %ld, mode %s, listPage %d, selection %d, "
                "pageNo %d: %s\n",
                static_cast<unsigned long long>(seed), frame,
                ModeName(game.mode) ? ModeName(game.mode) : "?", game.listPage, game.selection,
                game.pageNo, problem.c_str());
            return 1;
        }
        if (SceneIndex(game) > deepestScene) deepestScene = SceneIndex(game);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak: %ld frames in %.2f s, %.0f frames per second; all three screens %s, "
        "deepest scene index %ld\n",
        frames, seconds, seconds > 0 ? frames / seconds : 0.0, modesSeen == 7 ? "seen" : "NOT seen",
        deepestScene);
    if (modesSeen != 7) {
        std::printf("FAILED: seed %llu: the keys never reached every screen\n",
                    static_cast<unsigned long long>(seed));
        return 1;
    }
    return 0;
}
