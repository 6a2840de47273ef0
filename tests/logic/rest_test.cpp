// The game at rest: a pass with no key down or held that leaves the whole state as it was.
// Then every later pass without a key would leave it so too, and the frame loop lets the
// kit wait for input instead. Which states of each screen are at rest, that they stay
// exactly so, and that the loop asks the kit to rest after those passes and no others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_state.h"
#include "app/key_hold.h"
#include "tests/logic/replay.h"
#include "tests/recording_kit.h"

namespace {

constexpr int kFont = 7;

bool PassWithoutKeys() {
    const KeySnapshot none{};
    return RunPass(none.data());
}

// Each case brings the game to a state, then runs one pass with no key.
struct Case {
    const char* what;
    void (*bring)();
    bool atRest;
};

void OnTheTitle() {
    replay::ResetAll();
    replay::RunFrames(replay::Repeat("", 30));
}
void OnTheMenuInItsGuard() {
    OnTheTitle();
    replay::RunFrames({"Enter", "", ""});
}
void OnTheMenuAfterItsGuard() {
    OnTheMenuInItsGuard();
    replay::RunFrames(replay::Repeat("", 60));
}
void OnAScenePage() {
    replay::ResetAll();
    replay::StartSceneFromMenu(1, 0, kFont);
    replay::RunFrames({"Enter", "", "Down", ""});
}
void OnTheEmptyPageBeforeTheFirst() {
    replay::ResetAll();
    replay::StartSceneFromMenu(1, 0, kFont);
    replay::RunFrames({""});
}
void OnTheEpilogue() {
    replay::ResetAll();
    replay::StartSceneFromMenu(10, 9, kFont);  // scene 100
    replay::RunFrames({"Enter", "", "Down", "", "", ""});
}
void WithAKeyHeld() {
    OnAScenePage();
    replay::RunFrames({"Up", "Up", "Up"});
}
void TheSecondPassAfterTheKeyIsLetGo() {
    WithAKeyHeld();
    replay::RunFrames({""});
}

const Case kCases[] = {
    {"the title, whose prompt blinks", OnTheTitle, false},
    {"the menu while its Enter guard runs", OnTheMenuInItsGuard, false},
    {"the menu once its Enter guard has run out", OnTheMenuAfterItsGuard, true},
    {"a scene's page", OnAScenePage, true},
    {"a scene's empty page before its first", OnTheEmptyPageBeforeTheFirst, true},
    {"the epilogue", OnTheEpilogue, true},
    {"a scene's page with Up held", WithAKeyHeld, false},
    {"the pass that lets Up go, no key down but one held before", WithAKeyHeld, false},
    {"the pass after that", TheSecondPassAfterTheKeyIsLetGo, true},
};

TEST(Rest, WhichStatesAreAtRest) {
    for (const Case& c : kCases) {
        c.bring();
        if (c.bring == WithAKeyHeld && &c == &kCases[6]) {
            const KeySnapshot up = replay::ParseKeys("Up");
            EXPECT_FALSE(RunPass(up.data())) << c.what;
            continue;
        }
        const GameState before = game;
        EXPECT_EQ(PassWithoutKeys(), c.atRest) << c.what;
        if (!c.atRest) continue;
        EXPECT_TRUE(game == before) << c.what << ": a pass at rest changes nothing";
        // And so every pass after it: a thousand more leave the state exactly as it was.
        for (int pass = 0; pass < 1000; ++pass) {
            ASSERT_TRUE(PassWithoutKeys()) << c.what << ", pass " << pass;
        }
        EXPECT_TRUE(game == before) << c.what << " after a thousand passes";
    }
}

// A state at rest is left by the first key, which acts as it would have without the rest.
TEST(Rest, TheFirstKeyLeavesTheRest) {
    OnAScenePage();
    ASSERT_TRUE(PassWithoutKeys());
    const int page = game.pageNo;
    const KeySnapshot down = replay::ParseKeys("Down");
    EXPECT_FALSE(RunPass(down.data()));
    EXPECT_EQ(game.pageNo, page + 1);
}

// The whole loop through RunGame: the title never rests; the menu rests once its guard has
// run out, after every pass with no key, and not on the pass of a key or the one after it.
TEST(Rest, TheLoopAsksTheKitToRestAfterThePassesAtRest) {
    replay::ResetAll();
    const std::vector<std::string> keys = replay::Concat(
        {replay::Repeat("", 20), {"Enter"}, replay::Repeat("", 70), {"Down"}, replay::Repeat("", 5)});
    replay::RunGamePasses(keys);
    const std::vector<int>& rests = recordingKit.restsAfterPass;
    ASSERT_FALSE(rests.empty());
    // Passes are counted by PresentFrame calls: pass n runs after the n-th one.
    const int enterPass = 21;
    const int downPass = enterPass + 71;
    EXPECT_GT(rests.front(), enterPass + 50) << "not before the menu's guard has run out";
    for (size_t i = 1; i < rests.size(); ++i) {
        if (rests[i] != rests[i - 1] + 1) {
            EXPECT_EQ(rests[i - 1], downPass - 1) << "the only gap is at Down";
            EXPECT_EQ(rests[i], downPass + 2) << "resting again once Down is let go";
        }
    }
    EXPECT_EQ(rests.back(), static_cast<int>(keys.size())) << "the last pass rests";
}

}  // namespace
