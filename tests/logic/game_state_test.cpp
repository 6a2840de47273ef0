// Screen changes: what each ChangeScreen sets, what it leaves, and AdvanceScene.
#include "app/game_state.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/recording_kit.h"

namespace {

// A state in which every field differs from its initial value.
GameState Busy() {
    GameState state;
    state.mode = ScreenMode::Title;
    state.timer = 37;
    state.listPage = 4;
    state.selection = 12;
    state.listSize = 3;
    state.pageNo = 9;
    // Every slot gets "x" so that lines left alone stand apart from both the initial text and the
    // "" that a screen change writes.
    state.lines.fill("x");
    state.font = 7;
    state.background = 8;
    state.shade = 9;
    state.textBox = 10;
    // The x positions -10 and 290 let AdvanceScene check that positions stay while the images are
    // zeroed.
    state.actor = {ActorSlot{11, -10, 80}, ActorSlot{12, 290, 80}};
    return state;
}

// Flattens every compared field into one string, so a failing EXPECT_EQ prints both whole states.
// mode is printed as its underlying int.
std::string Describe(const GameState& s) {
    std::string text =
        "mode " + std::to_string(static_cast<int>(s.mode)) + ", timer " + std::to_string(s.timer) +
        ", listPage " + std::to_string(s.listPage) + ", selection " + std::to_string(s.selection) +
        ", listSize " + std::to_string(s.listSize) + ", pageNo " + std::to_string(s.pageNo) +
        ", font " + std::to_string(s.font) + ", background " + std::to_string(s.background) +
        ", shade " + std::to_string(s.shade) + ", textBox " + std::to_string(s.textBox);
    for (const ActorSlot& actor : s.actor) {
        text += ", actor " + std::to_string(actor.image) + "@" + std::to_string(actor.x) + "," +
                std::to_string(actor.y);
    }
    text += ", lines";
    // lines holds C strings, so their text is compared rather than their pointers. The brackets
    // keep an empty line visible as [].
    for (const char* line : s.lines) text += std::string(" [") + line + "]";
    return text;
}

class GameStateTest : public ::testing::Test {
protected:
    // Clears the kit's record so that calls from an earlier test never count toward the empty()
    // and size() checks.
    void SetUp() override { ResetRecordingKit(); }
};

TEST_F(GameStateTest, InitialValues) {
    const GameState state;
    EXPECT_EQ(state.mode, ScreenMode::Title);
    EXPECT_EQ(Describe(state),
              "mode 0, timer 0, listPage 0, selection 0, listSize 10, pageNo 0, font 0, "
              "background 0, shade 0, textBox 0, actor 0@0,0, actor 0@0,0, lines"
              " [　] [　] [　] [　] [　] [　] [　] [　] [　] [　] [　] [　]");
}

// The expected state starts from a fresh Busy(), and only the fields that ChangeScreen(Scene)
// should touch are overwritten. Every other field must survive unchanged: selection 12, listPage
// 4, font, shade, listSize and the actor x and y.
TEST_F(GameStateTest, ChangeToSceneResetsTheStageAndKeepsThePlace) {
    game = Busy();
    ChangeScreen(ScreenMode::Scene);
    GameState expected = Busy();
    expected.mode = ScreenMode::Scene;
    expected.lines.fill("");
    expected.background = 0;
    expected.pageNo = 0;
    expected.actor[0].image = 0;
    expected.actor[1].image = 0;
    expected.textBox = 0;
    expected.timer = 0;
    EXPECT_EQ(Describe(game), Describe(expected));
    EXPECT_TRUE(recordingKit.calls.empty()) << "changing to the scene player loads nothing";
}

TEST_F(GameStateTest, ChangeToMenuLoadsPictureAndOverlayAndKeepsTheRest) {
    game = Busy();
    ChangeScreen(ScreenMode::Menu);
    // ASSERT rather than EXPECT, because calls[0] and calls[1] are indexed next.
    ASSERT_EQ(recordingKit.calls.size(), 2u);
    EXPECT_EQ(recordingKit.calls[0].text, "画像/top.png");
    EXPECT_EQ(recordingKit.calls[1].text, "画像/hik_kuro.png");

    GameState expected = Busy();
    expected.mode = ScreenMode::Menu;
    expected.lines.fill("");
    // The recorded load's last argument is taken as the handle it returned, so background and
    // shade are expected to hold the two handles.
    expected.background = static_cast<int>(recordingKit.calls[0].args.back());
    expected.shade = static_cast<int>(recordingKit.calls[1].args.back());
    expected.timer = 0;
    // Busy() set listSize to 3, so the menu is expected to restore it to 10.
    expected.listSize = 10;
    EXPECT_EQ(Describe(game), Describe(expected));
}

TEST_F(GameStateTest, ChangeToTitleDoesNothing) {
    game = Busy();
    // Starts from Menu so that ChangeScreen(Title) is a real change of mode, not a change to the
    // mode already current.
    game.mode = ScreenMode::Menu;
    const std::string before = Describe(game);
    ChangeScreen(ScreenMode::Title);
    EXPECT_EQ(Describe(game), before);
    EXPECT_TRUE(recordingKit.calls.empty());
}

TEST_F(GameStateTest, AdvanceSceneRaisesSelectionAndRestartsTheScenePlayer) {
    game = Busy();
    AdvanceScene();
    EXPECT_EQ(game.selection, 13);
    EXPECT_EQ(game.listPage, 4);
    // 53 is selection 13 plus 10 times listPage 4.
    EXPECT_EQ(SceneIndex(game), 53);
    EXPECT_EQ(game.mode, ScreenMode::Scene);
    EXPECT_EQ(game.pageNo, 0);
    EXPECT_EQ(game.shade, 9) << "the overlay stays";
    EXPECT_EQ(game.actor[1].x, 290) << "portrait positions stay";
    // Only the image is cleared, as ChangeScreen(Scene) clears it, while x is kept.
    EXPECT_EQ(game.actor[1].image, 0);
}

}  // namespace
