// The title screen, replayed frame by frame: the prompt's blink and its phase from
// start-up, Enter on its first frame opening the menu once (also when held), the last
// title frame drawn with the prompt and the new picture, and the menu's first timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/pictures.h"
#include "screens/texts.h"
#include "tests/logic/replay.h"

namespace {

using replay::Concat;
using replay::Frame;
using replay::Repeat;

// Lengths of the runs of frames with and without the prompt, starting with a shown run.
std::vector<int> PromptRuns(const std::vector<Frame>& frames) {
    std::vector<int> runs;
    bool shown = true;
    int length = 0;
    for (const Frame& frame : frames) {
        if (replay::DrewPlainText(frame, promptText) != shown) {
            runs.push_back(length);
            shown = !shown;
            length = 0;
        }
        length += 1;
    }
    runs.push_back(length);
    return runs;
}

TEST(TitleScreen, PromptBlinksFromStartUp) {
    replay::ResetAll();
    const std::vector<Frame> frames = replay::RunGamePasses(Repeat("", 260));
    // Shown on frames 1-49, hidden 50-99, shown 100-149, ...
    EXPECT_EQ(PromptRuns(frames), (std::vector<int>{49, 50, 50, 50, 50, 11}));
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Title"));
}

TEST(TitleScreen, DrawsPictureTitleSubtitleAndPromptInOrder) {
    replay::ResetAll();
    const std::vector<Frame> frames = replay::RunGamePasses(Repeat("", 60));
    const int picture = replay::LatestHandle(kPictureTitle);
    const std::vector<std::string> withPrompt = {
        replay::Image(0, 0, picture), replay::Plain(80, 100, titleText),
        replay::Plain(80, 180, subtitleText), replay::Plain(80, 300, promptText)};
    const std::vector<std::string> withoutPrompt(withPrompt.begin(), withPrompt.end() - 1);
    EXPECT_EQ(replay::Draws(frames[0]), withPrompt) << "frame 1";
    EXPECT_EQ(replay::Draws(frames[48]), withPrompt) << "frame 49";
    EXPECT_EQ(replay::Draws(frames[49]), withoutPrompt) << "frame 50";
    EXPECT_EQ(replay::Draws(frames[59]), withoutPrompt) << "frame 60";
}

TEST(TitleScreen, TimerWrapsFrom99To0AndNeverReaches100) {
    replay::ResetAll();
    std::vector<int> timers;
    for (int frame = 1; frame <= 201; ++frame) {
        replay::RunFrame("");
        timers.push_back(game.timer);
    }
    const std::vector<int> sample = {timers[0],   timers[98],  timers[99],
                                     timers[100], timers[199], timers[200]};
    EXPECT_EQ(sample, (std::vector<int>{1, 99, 0, 1, 0, 1}))
        << "timer after frames 1, 99, 100, 101, 200, 201";
    for (int timer : timers) EXPECT_LT(timer, 100);
}

struct EnterCase {
    int framesBefore;  // frames without keys before Enter goes down
    int heldFrames;    // frames Enter stays down
};

// Whatever the blink phase, the frame of the press draws the title with the prompt and
// with the picture just loaded again for the menu; the menu starts with timer 1, and
// the held key never starts a scene.
TEST(TitleScreen, EnterOpensTheMenuOnce) {
    const std::vector<EnterCase> cases = {{0, 1}, {0, 120}, {30, 1}, {74, 1}, {149, 3}, {60, 200}};
    for (const EnterCase& c : cases) {
        replay::ResetAll();
        game.background = 77;  // the title picture that start-up loaded
        replay::RunFrames(Repeat("", c.framesBefore));
        const Frame press = replay::RunFrame("Enter");
        const std::string input = "Enter down after " + std::to_string(c.framesBefore) +
                                  " frames, held " + std::to_string(c.heldFrames);

        EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu")) << input;
        EXPECT_EQ(game.timer, 1) << input << ": the menu's first timer";
        const std::vector<std::string> lastTitle = {
            replay::Image(0, 0, replay::LatestHandle(kPictureTitle)),
            replay::Plain(80, 100, titleText), replay::Plain(80, 180, subtitleText),
            replay::Plain(80, 300, promptText)};
        EXPECT_EQ(replay::Draws(press), lastTitle) << input << ": the last title frame";

        const std::vector<Frame> after =
            replay::RunFrames(Concat({Repeat("Enter", c.heldFrames - 1), Repeat("", 5)}));
        EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu")) << input << ": after release";
        EXPECT_EQ(HandlesLoadedFrom(kPictureTitle).size(), 1u) << input << ": menu entries";
        EXPECT_FALSE(replay::DrewPlainText(after.front(), titleText)) << input;
    }
}

// The program's very first frame already sees a key that was down at start-up.
TEST(TitleScreen, EnterHeldAtStartUpChangesOnTheFirstFrame) {
    replay::ResetAll();
    const std::vector<Frame> frames = replay::RunGamePasses(Repeat("Enter", 3));
    EXPECT_TRUE(replay::DrewPlainText(frames[0], promptText)) << "frame 1 draws the title";
    EXPECT_FALSE(replay::DrewPlainText(frames[1], titleText)) << "frame 2 is the menu";
    EXPECT_EQ(HandlesLoadedFrom(kPictureTitle).size(), 2u) << "start-up and the menu";
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
}

TEST(TitleScreen, ReadsNoKeyButEnter) {
    for (const char* keys :
         {"Esc", "Space", "Up", "Down", "Left", "Right", "Esc+Space+Up+Down+Left+Right"}) {
        replay::ResetAll();
        replay::RunFrames({keys, "", keys, keys});
        EXPECT_EQ(replay::ModeName(game.mode), std::string("Title")) << "input: " << keys;
        EXPECT_EQ(game.timer, 4) << "input: " << keys;
        EXPECT_TRUE(HandlesLoadedFrom(kPictureTitle).empty()) << "input: " << keys;
    }
}

}  // namespace
