// The frame loop against the recording kit: the start-up order, the order of one pass,
// which results end the loop, and the exit code.
#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "tests/recording_kit.h"

namespace {

using Names = std::vector<std::string>;

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        keyHeld = {};
        ResetRecordingKit();
    }
};

// The calls between the n-th and the (n+1)-th PresentFrame, the present included.
Names Pass(int n) {
    Names pass;
    int presents = 0;
    for (const std::string& name : RecordedNames()) {
        if (name == "PresentFrame") presents += 1;
        if (presents == n) pass.push_back(name);
    }
    return pass;
}

TEST_F(FrameLoopTest, StartUpInOrder) {
    recordingKit.failPresentOnPass = 1;
    EXPECT_EQ(RunGame(), 0);
    const Names expected = {
        "ChangeWindowMode", "KitInit", "SelectBackBuffer", "LoadImageFile", "CreateFontToHandle",
        "PresentFrame",     "KitEnd"};
    EXPECT_EQ(RecordedNames(), expected);

    const auto& calls = recordingKit.calls;
    EXPECT_EQ(calls[0].args, std::vector<long>{1});
    EXPECT_EQ(calls[2].args, std::vector<long>{-2});
    EXPECT_EQ(calls[3].text, "画像/top.png");
    EXPECT_EQ(calls[4].text, "ＭＳ ゴシック");
    EXPECT_EQ(calls[4].args, (std::vector<long>{18, 9, 0, -1, -1, 0, -1, -1}));
    EXPECT_EQ(game.background, calls[3].args.back());
    EXPECT_EQ(game.font, 50);  // the recording kit's first font handle
}

TEST_F(FrameLoopTest, OnePassInOrder) {
    recordingKit.failPresentOnPass = 3;
    EXPECT_EQ(RunGame(), 0);
    const Names pass = Pass(2);
    ASSERT_GE(pass.size(), 4u);
    const Names head(pass.begin(), pass.begin() + 4);
    EXPECT_EQ(head, (Names{"PresentFrame", "PumpMessages", "ClearBackBuffer", "ReadKeyboard"}));
    // The title screen's update and draw come after the keyboard, drawing its picture first.
    EXPECT_EQ(pass[4], "DrawImage");
    EXPECT_EQ(recordingKit.calls.back().name, "KitEnd");
}

TEST_F(FrameLoopTest, EndsOnEachFailingResultAndNothingElse) {
    struct Case {
        const char* what;
        int RecordingKit::*failOn;
        int pass;
        Names lastCalls;
    } cases[] = {
        {"PresentFrame fails", &RecordingKit::failPresentOnPass, 4, {"PresentFrame", "KitEnd"}},
        {"PumpMessages fails",
         &RecordingKit::failPumpOnPass,
         4,
         {"PresentFrame", "PumpMessages", "KitEnd"}},
        {"ClearBackBuffer fails",
         &RecordingKit::failClearOnPass,
         4,
         {"PresentFrame", "PumpMessages", "ClearBackBuffer", "KitEnd"}},
    };
    for (const Case& c : cases) {
        SetUp();
        recordingKit.*(c.failOn) = c.pass;
        EXPECT_EQ(RunGame(), 0) << c.what;
        EXPECT_EQ(recordingKit.presentCalls, c.pass) << c.what;
        EXPECT_EQ(Pass(c.pass), c.lastCalls) << c.what;
    }
}

TEST_F(FrameLoopTest, KeysAndScreenChangesDoNotEndTheLoop) {
    // Enter on the title, Esc and Space everywhere: the loop runs until presenting fails.
    for (int frame = 0; frame < 60; ++frame) {
        recordingKit.snapshots.push_back(
            KeysDown(frame % 2 == 0 ? std::initializer_list<int>{kKeyEnter, kKeyEscape, kKeySpace}
                                    : std::initializer_list<int>{}));
    }
    recordingKit.failPresentOnPass = 61;
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(recordingKit.presentCalls, 61);
    EXPECT_EQ(recordingKit.calls.back().name, "KitEnd");
}

TEST_F(FrameLoopTest, ModeIsReadOncePerPass) {
    // Enter on the first frame: the title changes to the menu, yet the title still draws
    // that frame, and the menu runs from the next.
    recordingKit.snapshots.push_back(KeysDown({kKeyEnter}));
    recordingKit.failPresentOnPass = 3;
    RunGame();
    const Names first = Pass(1);
    const Names second = Pass(2);
    const auto count = [](const Names& names, const std::string& name) {
        return std::count(names.begin(), names.end(), name);
    };
    EXPECT_EQ(count(first, "DrawPlainText"), 3) << "the title's last frame, prompt included";
    EXPECT_EQ(count(first, "DrawTextWithFont"), 0);
    EXPECT_EQ(count(second, "DrawPlainText"), 0);
    EXPECT_GE(count(second, "DrawTextWithFont"), 12) << "the menu's rows";
}

}  // namespace
