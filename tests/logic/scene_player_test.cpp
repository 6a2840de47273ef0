// The scene player, replayed frame by frame over the fixture scripts: page turns and the
// one-frame delay of new text, keys pressed together, the stage pictures of scenes 0-4,
// the overlay, hand-over to the next scene (also jumped over), Esc and Space, the
// epilogue and the indices beyond it, and what is drawn on each frame of a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/pictures.h"
#include "scenes/script.h"
#include "screens/screens.h"
#include "screens/texts.h"
#include "tests/logic/replay.h"

namespace {

using replay::Concat;
using replay::Frame;
using replay::Repeat;

constexpr int kFont = 7;

void StartFromMenu(int selection, int listPage) {
    replay::StartSceneFromMenu(selection, listPage, kFont);
}

// Brings the running scene to `page` with Down presses, each followed by a release.
void WalkToPage(int page) {
    while (game.pageNo < page) replay::RunFrames({"Down", ""});
}

// The three dialogue rows a frame drew, top to bottom.
std::vector<std::string> Dialogue(const Frame& frame) {
    const std::vector<std::string> texts = replay::TextsAt(frame, 30);
    if (texts.size() < 3) return texts;
    return std::vector<std::string>(texts.end() - 3, texts.end());
}

std::vector<std::string> Rows(const char* a = "", const char* b = "", const char* c = "") {
    return {a, b, c};
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows) out += "[" + row + "]";
    return out;
}

// The handle drawn as the overlay: the first image drawn under half opacity.
long ShadeDrawn(const Frame& frame) {
    for (std::size_t i = 0; i + 1 < frame.calls.size(); ++i) {
        if (frame.calls[i].name == "SetBlend" && frame.calls[i].args[0] == 1) {
            return frame.calls[i + 1].args[2];
        }
    }
    ADD_FAILURE() << "no half-opacity draw in the frame";
    return -1;
}

struct Step {
    const char* keys;
    int pageNo;                      // after the frame
    int sceneIndex;                  // after the frame
    std::vector<std::string> shown;  // dialogue rows drawn on the frame
    int loads;                       // pictures loaded on the frame
};

void Replay(const std::vector<Step>& steps, const std::string& setting) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const Frame frame = replay::RunFrame(s.keys);
        const std::string got = "page " + std::to_string(game.pageNo) + ", scene " +
                                std::to_string(SceneIndex(game)) + ", rows " +
                                Joined(Dialogue(frame)) + ", loads " +
                                std::to_string(replay::LoadCount(frame));
        const std::string expected = "page " + std::to_string(s.pageNo) + ", scene " +
                                     std::to_string(s.sceneIndex) + ", rows " + Joined(s.shown) +
                                     ", loads " + std::to_string(s.loads);
        EXPECT_EQ(got, expected) << setting << ", frame " << i + 1 << ", keys [" << s.keys << "]";
    }
}

TEST(ScenePlayer, PageTurnsShowTheirTextFromTheNextFrame) {
    StartFromMenu(0, 0);
    const auto p1 = Rows("0.1.1", "0.1.2", "0.1.3");
    const auto p2 = Rows("0.2.1");
    Replay(
        {
            {"", 0, 0, Rows(), 0},
            {"Enter", 1, 0, Rows(), 4},  // the stage shows at once, the text next frame
            {"", 1, 0, p1, 0},
            {"Enter", 2, 0, p1, 0},
            {"Enter", 2, 0, p2, 0},  // held: no second turn; a short page empties rows 2, 3
            {"", 2, 0, p2, 0},
            {"Down", 3, 0, p2, 0},
            {"", 3, 0, p2, 0},  // a hole keeps what was shown
            {"Down", 4, 0, p2, 0},
            {"", 4, 0, Rows(), 0},  // a page of no lines empties the box
            {"Up", 3, 0, Rows(), 0},
            {"", 3, 0, Rows(), 0},
            {"Up", 2, 0, Rows(), 0},
            {"", 2, 0, p2, 0},
            {"Up", 1, 0, p2, 4},  // back on page 1: the stage is loaded afresh
            {"", 1, 0, p1, 0},
            {"Up", 0, 0, p1, 0},
            {"", 0, 0, p1, 0},  // page 0 writes nothing
            {"Up", 0, 0, p1, 0},
            {"Up", 0, 0, p1, 0},
            {"", 0, 0, p1, 0},
            {"Enter", 1, 0, p1, 4},
            {"Down", 2, 0, p1, 0},
            {"Enter", 3, 0, p2, 0},
            {"Down", 4, 0, p2, 0},
            {"Enter", 5, 0, Rows(), 0},  // the terminal page
            {"", 0, 1, Rows(), 0},       // hands over: scene 1 starts empty at page 0
            {"", 0, 1, Rows(), 0},
            {"Down", 1, 1, Rows(), 4},
            {"", 1, 1, Rows("1.1.1"), 0},
        },
        "scene 0 from the menu");
}

struct ComboCase {
    int sceneIndex;
    int startPage;
    const char* keys;
    int pageNo;
    int sceneAfter;
    const char* mode;
    int loads;
};

// One frame of keys from a given page. Keys act in the order Enter, Down, Up, Esc,
// Space, and the stage step after each page key loads only when that turn ends on 1.
TEST(ScenePlayer, KeysPressedTogether) {
    const std::vector<ComboCase> cases = {
        {0, 0, "Enter+Down", 2, 0, "Scene", 4},  {0, 1, "Enter+Down", 3, 0, "Scene", 0},
        {0, 0, "Enter+Up", 0, 0, "Scene", 4},    {0, 2, "Enter+Up", 2, 0, "Scene", 0},
        {0, 1, "Enter+Up", 1, 0, "Scene", 4},    {0, 0, "Down+Up", 0, 0, "Scene", 4},
        {0, 2, "Up", 1, 0, "Scene", 4},          {0, 0, "Up", 0, 0, "Scene", 0},
        {5, 0, "Enter", 1, 5, "Scene", 0},       {5, 0, "Enter+Down", 2, 5, "Scene", 0},
        {0, 4, "Enter+Down", 6, 0, "Scene", 0},  // jumps over the terminal page
        {0, 2, "Esc", 2, 0, "Menu", 2},          {0, 2, "Enter+Esc", 3, 0, "Menu", 2},
        {0, 2, "Space", 0, 1, "Scene", 0},       {0, 2, "Esc+Space", 0, 1, "Scene", 2},
        {0, 0, "Enter+Space", 0, 1, "Scene", 4}, {4, 0, "Space", 0, 5, "Scene", 0},
        {6, 0, "Enter+Down", 2, 6, "Scene", 0},  // no script: the keys still work
    };
    for (const ComboCase& c : cases) {
        StartFromMenu(c.sceneIndex, 0);
        WalkToPage(c.startPage);
        const Frame frame = replay::RunFrame(c.keys);
        const std::string got = "page " + std::to_string(game.pageNo) + ", scene " +
                                std::to_string(SceneIndex(game)) + ", " +
                                replay::ModeName(game.mode) + ", loads " +
                                std::to_string(replay::LoadCount(frame));
        const std::string expected = "page " + std::to_string(c.pageNo) + ", scene " +
                                     std::to_string(c.sceneAfter) + ", " + c.mode + ", loads " +
                                     std::to_string(c.loads);
        EXPECT_EQ(got, expected) << "input: scene " << c.sceneIndex << " on page " << c.startPage
                                 << ", keys [" << c.keys << "]";
    }
}

// Esc and Space together: Space acts last, on the overlay Esc has just loaded.
TEST(ScenePlayer, EscAndSpaceTogetherStayOnTheNextScene) {
    StartFromMenu(0, 0);
    WalkToPage(2);  // the stage has cleared the overlay
    ASSERT_EQ(game.shade, 0);
    replay::RunFrame("Esc+Space");
    EXPECT_EQ(game.shade, replay::LatestHandle(kPictureShade));
    EXPECT_EQ(HandlesLoadedFrom(kPictureShade).size(), 2u);
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
}

// After Enter and Up together from page 0 the stage stays on page 0.
TEST(ScenePlayer, StageLoadedOnTheWayStaysOnPageZero) {
    StartFromMenu(2, 0);
    const std::vector<Frame> frames = replay::RunFrames({"Enter+Up", ""});
    const std::vector<std::string> draws = replay::Draws(frames[1]);
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws[1], replay::Image(-10, 80, replay::LatestHandle(kPictureSakiLeft)));
    EXPECT_EQ(draws[2], replay::Image(290, 80, replay::LatestHandle(kPictureRei)));
    EXPECT_EQ(game.pageNo, 0);
}

TEST(ScenePlayer, DoubleTurnOverTheTerminalPageDoesNotEndTheScene) {
    StartFromMenu(5, 0);
    WalkToPage(3);
    const auto last = Rows("5.3.1");
    Replay(
        {
            {"", 3, 5, last, 0},
            {"Enter+Down", 5, 5, last, 0},
            {"", 5, 5, last, 0},
            {"", 5, 5, last, 0},
            {"Down", 6, 5, last, 0},
            {"", 6, 5, last, 0},
            {"Up", 5, 5, last, 0},
            {"Up", 5, 5, last, 0},  // held: no second turn
            {"", 5, 5, last, 0},
            {"Up", 4, 5, last, 0},  // back on the terminal page
            {"", 0, 6, Rows(), 0},  // scene 6 starts
        },
        "scene 5 from its last page");
}

// Esc on the frame the script hands over: the script has already moved on.
TEST(ScenePlayer, EscOnTheHandOverFrameOpensTheMenuOnTheNextScene) {
    StartFromMenu(5, 0);
    WalkToPage(3);
    replay::RunFrame("Down");
    replay::RunFrame("Esc");
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
    EXPECT_EQ(game.selection, 6);
    EXPECT_EQ(replay::Draws(replay::RunFrame("")).back(),
              replay::Text(60, 60 + 30 * 6, kFont, cursorText))
        << "the menu's cursor, on row 6";
}

// Scene 29, the last of list page 2, chains into scene 30 as selection 10; the menu
// then opens on list page 2 without a cursor.
TEST(ScenePlayer, ChainingPastTheEndOfAListPage) {
    StartFromMenu(9, 2);
    Replay(
        {
            {"Enter", 1, 29, Rows(), 0},
            {"", 1, 29, Rows("29.1.1"), 0},
            {"Down", 2, 29, Rows("29.1.1"), 0},
            {"", 0, 30, Rows(), 0},
            {"Enter", 1, 30, Rows(), 0},
            {"", 1, 30, Rows("30.1.1"), 0},
        },
        "scene 29 from the menu");
    EXPECT_EQ(game.selection, 10);
    EXPECT_EQ(game.listPage, 2);
    replay::RunFrame("Esc");
    const Frame menu = replay::RunFrame("");
    EXPECT_TRUE(replay::TextsAt(menu, 60).empty()) << "no cursor for selection 10";
    EXPECT_EQ(replay::TextsAt(menu, 90).at(1), std::string("カキ氷")) << "list page 2";
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
    EXPECT_EQ(game.listPage, 2);
}

TEST(ScenePlayer, SceneHundredChainsIntoTheEpilogueAndSpaceGoesBeyond) {
    StartFromMenu(10, 9);  // scene 100
    const std::vector<std::string> nine = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"};
    const std::vector<std::string> none(9, "");
    const std::vector<std::string> page1 = {"", "", "", "", "", "", "100.1.1", "100.1.2", ""};
    const std::vector<std::pair<const char*, const std::vector<std::string>*>> frames = {
        {"Enter", &none}, {"", &page1},     {"Down", &page1},  // 100's page 1, then its end
        {"", &none},                                           // hands over to 101
        {"", &nine},                                           // the epilogue's first frame
        {"Enter", &nine}, {"", &nine},      {"Down", &nine},  {"Up", &nine},    {"", &nine},
        {"Space", &none},  // on to 102
        {"", &none},      {"Enter", &none}, {"", &none},      {"Space", &none}, {"", &none},  // 103
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame frame = replay::RunFrame(frames[i].first);
        EXPECT_EQ(Joined(replay::TextsAt(frame, 30)), Joined(*frames[i].second))
            << "input: frame " << i + 1 << ", keys [" << frames[i].first << "], scene now "
            << SceneIndex(game) << ", page " << game.pageNo;
    }
    EXPECT_EQ(SceneIndex(game), 103);
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
    replay::RunFrame("Esc");
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
}

struct StageCase {
    int sceneIndex;
    std::vector<std::string> loaded;  // paths, in order of loading
};

TEST(ScenePlayer, StageOfEachScene) {
    const std::vector<StageCase> cases = {
        {0, {kPictureStage, kPictureSakiLeft, kPictureHuuna, kPictureTextBox}},
        {1, {kPictureStage, kPictureSaki, kPictureHuuna, kPictureTextBox}},
        {2, {kPictureStage, kPictureSakiLeft, kPictureRei, kPictureTextBox}},
        {3, {kPictureStage, kPictureSakiLeft, kPictureHuuna, kPictureTextBox}},
        {4, {kPictureStage, kPictureSakiLeft, kPictureHuuna, kPictureTextBox}},
        {5, {}},
        {30, {}},
    };
    for (const StageCase& c : cases) {
        StartFromMenu(c.sceneIndex % 10, c.sceneIndex / 10);
        const Frame frame = replay::RunFrame("Enter");
        std::vector<std::string> loaded;
        for (const KitCall& call : frame.calls) {
            if (call.name == "LoadImageFile") loaded.push_back(call.text);
        }
        EXPECT_EQ(loaded, c.loaded) << "input: scene " << c.sceneIndex << ", Enter on page 0";
    }
}

// Background, portraits, then overlay and dialogue box at half opacity, then the nine
// rows at x 30: slots 3-8 from y 200, slots 0-2 from y 380.
TEST(ScenePlayer, DrawOrderAndPlaces) {
    StartFromMenu(0, 0);
    replay::RunFrame("Enter");
    const Frame frame = replay::RunFrame("");
    std::vector<std::string> expected = {
        replay::Image(0, 0, replay::LatestHandle(kPictureStage)),
        replay::Image(-10, 80, replay::LatestHandle(kPictureSakiLeft)),
        replay::Image(290, 80, replay::LatestHandle(kPictureHuuna)),
        replay::Blend(1, 128),
        replay::Image(0, 0, 0),
        replay::Image(0, 370, replay::LatestHandle(kPictureTextBox)),
        replay::Blend(0, 0),
    };
    for (int y = 200; y <= 350; y += 30) expected.push_back(replay::Text(30, y, kFont, ""));
    expected.push_back(replay::Text(30, 380, kFont, "0.1.1"));
    expected.push_back(replay::Text(30, 410, kFont, "0.1.2"));
    expected.push_back(replay::Text(30, 440, kFont, "0.1.3"));
    EXPECT_EQ(replay::Draws(frame), expected);
}

// The epilogue's upper lines land on the six rows above the box, in order.
TEST(ScenePlayer, EpilogueRowsStandInOneColumn) {
    StartFromMenu(1, 10);
    const Frame frame = replay::RunFrame("");
    std::vector<std::string> texts;
    for (const std::string& draw : replay::Draws(frame)) {
        if (draw.rfind("DrawTextWithFont", 0) == 0) texts.push_back(draw);
    }
    const char* lines[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9"};
    std::vector<std::string> expected;
    for (int row = 0; row < 9; ++row)
        expected.push_back(replay::Text(30, 200 + 30 * row, kFont, lines[row]));
    EXPECT_EQ(texts, expected);
}

// The overlay: loaded by the menu, cleared by a stage, absent in scenes reached by
// chaining or Space after that, and back with the next visit to the menu.
TEST(ScenePlayer, OverlayClearedByAStageAndRestoredByTheMenu) {
    StartFromMenu(4, 0);
    const long menuShade = replay::LatestHandle(kPictureShade);
    const struct {
        std::vector<std::string> keys;
        const char* what;
        long shade;  // drawn on the last frame of keys
    } steps[] = {
        {{""}, "scene 4, page 0, from the menu", menuShade},
        {{"Enter"}, "scene 4, page 1: the stage", 0},
        {{"", "Down", "", "Down", ""}, "scene 5 reached by chaining", 0},
        {{"Enter", ""}, "scene 5, page 1", 0},
        {{"Space"}, "scene 6 by Space", 0},
    };
    for (const auto& s : steps) {
        Frame frame;
        for (const std::string& keys : s.keys) frame = replay::RunFrame(keys);
        EXPECT_EQ(ShadeDrawn(frame), s.shade) << "input: " << s.what;
    }
    const Frame esc = replay::RunFrame("Esc");
    const long newShade = replay::LatestHandle(kPictureShade);
    EXPECT_NE(newShade, menuShade);
    EXPECT_EQ(ShadeDrawn(esc), newShade) << "input: Esc, drawn on its frame";
    replay::RunFrames(Concat({Repeat("", 50), {"Up", "", "Enter"}}));  // scene 5 from the menu
    ASSERT_EQ(SceneIndex(game), 5);
    EXPECT_EQ(ShadeDrawn(replay::RunFrame("")), newShade) << "input: scene 5 from the menu";
}

// The frame of a change draws the scene player once more, from what the change left.
TEST(ScenePlayer, DrawsOnTheFrameOfAChange) {
    StartFromMenu(0, 0);
    replay::RunFrames({"Enter", ""});
    const int a1 = replay::LatestHandle(kPictureSakiLeft);
    const int a2 = replay::LatestHandle(kPictureHuuna);
    const int box = replay::LatestHandle(kPictureTextBox);
    std::vector<std::string> emptyRows;
    for (int y = 200; y <= 440; y += 30) emptyRows.push_back(replay::Text(30, y, kFont, ""));

    const Frame esc = replay::RunFrame("Esc");
    std::vector<std::string> toMenu = {replay::Image(0, 0, replay::LatestHandle(kPictureTitle)),
                                       replay::Image(-10, 80, a1),
                                       replay::Image(290, 80, a2),
                                       replay::Blend(1, 128),
                                       replay::Image(0, 0, replay::LatestHandle(kPictureShade)),
                                       replay::Image(0, 370, box),
                                       replay::Blend(0, 0)};
    toMenu.insert(toMenu.end(), emptyRows.begin(), emptyRows.end());
    EXPECT_EQ(replay::Draws(esc), toMenu) << "input: Esc";

    StartFromMenu(0, 0);
    replay::RunFrames({"Enter", "", "Down", ""});
    const Frame space = replay::RunFrame("Space");
    std::vector<std::string> restarted = {replay::Image(0, 0, 0),    replay::Image(-10, 80, 0),
                                          replay::Image(290, 80, 0), replay::Blend(1, 128),
                                          replay::Image(0, 0, 0),    replay::Image(0, 370, 0),
                                          replay::Blend(0, 0)};
    restarted.insert(restarted.end(), emptyRows.begin(), emptyRows.end());
    EXPECT_EQ(replay::Draws(space), restarted) << "input: Space after the stage";
}

// The whole road through the program's own loop: the title, the menu after its guard,
// scene 0 read to its end, scene 1 begun, and Esc back to the menu with the cursor on it.
TEST(ScenePlayer, ReadingFromTheTitleThroughASceneAndBack) {
    replay::ResetAll();
    const std::vector<std::string> keys = Concat({
        {"Enter"},  // the title
        Repeat("", 48),
        {"Enter"},  // the menu's 49th frame starts scene 0
        {"", "Enter", "", "Down", "", "Enter", "", "Down", "", "Enter"},  // to page 5
        {"", "Down", ""},                                                 // scene 1, page 1
        {"Esc", ""},                                                      // back to the menu
    });
    const std::vector<Frame> frames = replay::RunGamePasses(keys);
    ASSERT_EQ(frames.size(), keys.size());
    EXPECT_EQ(Dialogue(frames[frames.size() - 3]), Rows("1.1.1")) << "scene 1, page 1";
    EXPECT_EQ(HandlesLoadedFrom(kPictureStage).size(), 2u) << "a stage for scene 0 and for 1";
    EXPECT_EQ(replay::Draws(frames.back()).back(), replay::Text(60, 90, game.font, cursorText))
        << "the menu's cursor on scene 1";
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
    EXPECT_EQ(game.selection, 1);
}

}  // namespace
