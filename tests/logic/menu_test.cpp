// The scene-select menu, replayed frame by frame: the Enter guard from both ways in,
// wrap-around of cursor and list page, keys pressed together, a selection left above 9
// by chained scenes, the titles of each list page and the frame on which they change,
// and what the menu draws, also on the frame it hands over to the scene player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/pictures.h"
#include "screens/screens.h"
#include "screens/texts.h"
#include "tests/logic/replay.h"

namespace {

using replay::Concat;
using replay::Frame;
using replay::Repeat;

constexpr int kFont = 7;

// The menu as the title's Enter leaves it: the title frame of the press has run.
void EnterMenuFromTitle() {
    replay::ResetAll();
    game.font = kFont;
    replay::RunFrame("Enter");
}

// The menu as Esc in the scene player leaves it.
void EnterMenuFromScene(int selection, int listPage) {
    replay::ResetAll();
    game.font = kFont;
    game.selection = selection;
    game.listPage = listPage;
    ChangeScreen(ScreenMode::Scene);
    replay::RunFrame("Esc");
}

// A menu whose guard has run out, with Esc released.
void MenuPastGuard(int selection, int listPage) {
    EnterMenuFromScene(selection, listPage);
    replay::RunFrames(Repeat("", 60));
}

std::string State() {
    return "selection " + std::to_string(game.selection) + ", listPage " +
           std::to_string(game.listPage) + ", " + replay::ModeName(game.mode);
}

std::string State(int selection, int listPage, const char* mode) {
    return "selection " + std::to_string(selection) + ", listPage " + std::to_string(listPage) +
           ", " + mode;
}

std::string Keys(const std::vector<std::string>& frames) {
    std::string out;
    for (const std::string& keys : frames) out += "[" + keys + "]";
    return out;
}

struct GuardCase {
    bool fromTitle;
    std::vector<std::string> menuFrames;  // keys from the menu's first frame on
    int startsOnFrame;                    // menu frame whose Enter starts the scene; 0: none
};

// Counted from the menu's first frame: the 49th after the title, the 50th after a scene.
TEST(MenuScreen, EnterGuardFromBothWaysIn) {
    const std::vector<GuardCase> cases = {
        {true, Concat({Repeat("", 47), {"Enter"}, Repeat("", 20)}), 0},
        {true, Concat({Repeat("", 48), {"Enter"}}), 49},
        {true, Concat({Repeat("", 47), Repeat("Enter", 40)}), 0},
        {true, Concat({Repeat("", 47), {"Enter", "", "Enter"}}), 50},
        {true, Repeat("Enter", 100), 0},
        {true, Concat({Repeat("Enter", 100), {"", "Enter"}}), 102},
        {false, Concat({Repeat("", 48), {"Enter"}, Repeat("", 20)}), 0},
        {false, Concat({Repeat("", 49), {"Enter"}}), 50},
        {false, Concat({Repeat("", 48), Repeat("Enter", 40)}), 0},
        {false, Concat({Repeat("", 10), {"Enter"}, Repeat("", 80)}), 0},
        {false, Concat({Repeat("", 200), {"Enter"}}), 201},
    };
    for (const GuardCase& c : cases) {
        if (c.fromTitle) {
            EnterMenuFromTitle();
        } else {
            EnterMenuFromScene(0, 0);
        }
        int startedOn = 0;
        for (std::size_t i = 0; i < c.menuFrames.size() && startedOn == 0; ++i) {
            replay::RunFrame(c.menuFrames[i]);
            if (game.mode == ScreenMode::Scene) startedOn = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(startedOn, c.startsOnFrame)
            << "input: from " << (c.fromTitle ? "the title" : "a scene") << ", "
            << Keys(c.menuFrames);
    }
}

// The guard counts up to 51 and stays there however long the menu is shown.
TEST(MenuScreen, EnterGuardStopsCountingAt51) {
    const struct {
        int frames;
        int timer;
    } cases[] = {{1, 1}, {49, 49}, {50, 50}, {51, 51}, {52, 51}, {500, 51}};
    for (const auto& c : cases) {
        EnterMenuFromScene(0, 0);
        replay::RunFrames(Repeat("", c.frames));
        EXPECT_EQ(game.timer, c.timer) << "input: " << c.frames << " menu frames from a scene";
    }
}

struct KeyCase {
    int selection;
    int listPage;
    std::vector<std::string> frames;
    std::string expected;
};

TEST(MenuScreen, CursorAndListPageKeys) {
    const std::vector<KeyCase> cases = {
        {9, 0, {"Down"}, State(0, 0, "Menu")},
        {0, 0, {"Up"}, State(9, 0, "Menu")},
        {4, 3, {"Down"}, State(5, 3, "Menu")},
        {4, 3, {"Up"}, State(3, 3, "Menu")},
        {4, 9, {"Right"}, State(4, 0, "Menu")},
        {4, 0, {"Left"}, State(4, 9, "Menu")},
        {4, 6, {"Left"}, State(4, 5, "Menu")},
        {3, 0, {"Down+Up"}, State(3, 0, "Menu")},
        {0, 0, {"Down+Up"}, State(0, 0, "Menu")},
        {9, 0, {"Down+Up"}, State(9, 0, "Menu")},
        {2, 5, {"Right+Left"}, State(2, 5, "Menu")},
        {2, 9, {"Right+Left"}, State(2, 9, "Menu")},
        // Held keys act once; a new press acts again.
        {0, 0, {"Down", "Down", "Down"}, State(1, 0, "Menu")},
        {0, 0, {"Down", "", "Down"}, State(2, 0, "Menu")},
        {0, 0, {"Right", "Right", "Right+Up"}, State(9, 1, "Menu")},
        // Keys act in the order Down, Up, Right, Left, Enter.
        {9, 0, {"Down+Enter"}, State(0, 0, "Scene")},
        {0, 4, {"Up+Enter"}, State(9, 4, "Scene")},
        {5, 9, {"Right+Enter"}, State(5, 0, "Scene")},
        {5, 0, {"Left+Enter"}, State(5, 9, "Scene")},
        {9, 9, {"Down+Right+Enter"}, State(0, 0, "Scene")},
        {3, 5, {"Enter"}, State(3, 5, "Scene")},
        // A selection above 9, left by chained scenes.
        {15, 0, {"Down"}, State(6, 0, "Menu")},
        {15, 0, {"Up"}, State(4, 0, "Menu")},
        {15, 0, {"Down+Up"}, State(5, 0, "Menu")},
        {15, 2, {"Enter"}, State(15, 2, "Scene")},
        {10, 2, {"Right"}, State(10, 3, "Menu")},
        // The menu reads no Esc or Space.
        {3, 1, {"Esc", "", "Space", "", "Esc+Space"}, State(3, 1, "Menu")},
    };
    for (const KeyCase& c : cases) {
        MenuPastGuard(c.selection, c.listPage);
        replay::RunFrames(c.frames);
        EXPECT_EQ(State(), c.expected) << "input: selection " << c.selection << ", listPage "
                                       << c.listPage << ", keys " << Keys(c.frames);
    }
}

TEST(MenuScreen, EnterStartsSceneSelectionPlusTenTimesListPage) {
    const struct {
        int selection, listPage, sceneIndex;
    } cases[] = {{0, 0, 0}, {3, 5, 53}, {9, 2, 29}, {15, 2, 35}, {6, 2, 26}};
    for (const auto& c : cases) {
        MenuPastGuard(c.selection, c.listPage);
        replay::RunFrame("Enter");
        EXPECT_EQ(SceneIndex(game), c.sceneIndex)
            << "input: selection " << c.selection << ", listPage " << c.listPage;
        EXPECT_EQ(game.pageNo, 0);
    }
}

// Titles of list page p stand in slots 1..10; slots 0 and 11 stay empty.
TEST(MenuScreen, TitlesOfEachListPage) {
    const struct {
        int page;
        std::vector<std::string> slots;
    } cases[] = {
        {0,
         {"", "アルミホイル", "格差", "生活保障", "実施", "学歴社会", "眠れない夜", "見本",
          "アウトドアの魅力って", "誤字脱字", "生物浄化", ""}},
        {2,
         {"", "カキ氷", "ゲーム", "ダンジョン発見", "ゲーム展覧館", "魔術導入",
          "増税反対運動（討論形式意見交換）", "", "", "", "", ""}},
        {3, std::vector<std::string>(kTextSlots, "")},
        {9, std::vector<std::string>(kTextSlots, "")},
    };
    for (const auto& c : cases) {
        replay::ResetAll();
        SetMenuTitles(c.page);
        EXPECT_EQ(std::vector<std::string>(game.lines.begin(), game.lines.end()), c.slots)
            << "input: list page " << c.page;
    }
    replay::ResetAll();
    SetMenuTitles(1);
    EXPECT_STREQ(game.lines[2], "サボタージュ（兵卒）");
    EXPECT_STREQ(game.lines[10], "コーヒーメーカー");
}

std::vector<std::string> ListDrawn(const Frame& frame) {
    return replay::TextsAt(frame, 90);
}

// The list is refreshed before the keys act: the frame of a page turn still shows the
// old page, the next one the new page.
TEST(MenuScreen, PageTurnShowsNewTitlesFromTheNextFrame) {
    SetMenuTitles(0);
    const std::vector<std::string> page0(game.lines.begin(), game.lines.end());
    SetMenuTitles(1);
    const std::vector<std::string> page1(game.lines.begin(), game.lines.end());
    const std::vector<std::string> empty(kTextSlots, "");
    const struct {
        int fromPage;
        const char* key;
        const std::vector<std::string>& onKeyFrame;
        const std::vector<std::string>& nextFrame;
    } cases[] = {
        {0, "Right", page0, page1}, {1, "Left", page1, page0}, {0, "Left", page0, empty},
        {9, "Right", empty, page0}, {9, "Left", empty, empty},
    };
    for (const auto& c : cases) {
        MenuPastGuard(0, c.fromPage);
        const std::vector<Frame> frames = replay::RunFrames({c.key, ""});
        const std::string input = "list page " + std::to_string(c.fromPage) + ", " + c.key;
        EXPECT_EQ(ListDrawn(frames[0]), c.onKeyFrame) << input << ": frame of the key";
        EXPECT_EQ(ListDrawn(frames[1]), c.nextFrame) << input << ": next frame";
    }
}

// The first update fills the list before the first draw.
TEST(MenuScreen, FirstFrameAlreadyShowsTheList) {
    SetMenuTitles(0);
    const std::vector<std::string> page0(game.lines.begin(), game.lines.end());
    EnterMenuFromTitle();
    EXPECT_EQ(ListDrawn(replay::RunFrame("Enter")), page0) << "from the title";
    EnterMenuFromScene(4, 0);
    EXPECT_EQ(ListDrawn(replay::RunFrame("")), page0) << "from a scene";
}

std::vector<std::string> MenuDraws(int background, int shade, const std::vector<std::string>& list,
                                   int cursorSelection) {
    std::vector<std::string> draws = {replay::Image(0, 0, background), replay::Blend(1, 128),
                                      replay::Image(0, 0, shade), replay::Blend(0, 0)};
    for (int slot = 0; slot < kTextSlots; ++slot) {
        draws.push_back(replay::Text(90, 30 + 30 * slot, kFont, list[slot].c_str()));
    }
    if (cursorSelection >= 0) {
        draws.push_back(replay::Text(60, 60 + 30 * cursorSelection, kFont, cursorText));
    }
    return draws;
}

TEST(MenuScreen, DrawsPictureOverlayListAndCursor) {
    SetMenuTitles(0);
    const std::vector<std::string> page0(game.lines.begin(), game.lines.end());
    const std::vector<std::string> empty(kTextSlots, "");
    const struct {
        int selection, listPage;
        const std::vector<std::string>& list;
        int cursor;  // -1: none
    } cases[] = {
        {0, 0, page0, 0},   {9, 0, page0, 9},   {4, 7, empty, 4},
        {10, 0, page0, -1}, {15, 3, empty, -1},
    };
    for (const auto& c : cases) {
        EnterMenuFromScene(c.selection, c.listPage);
        const Frame frame = replay::RunFrame("");
        EXPECT_EQ(replay::Draws(frame),
                  MenuDraws(replay::LatestHandle(kPictureTitle),
                            replay::LatestHandle(kPictureShade), c.list, c.cursor))
            << "input: selection " << c.selection << ", listPage " << c.listPage;
    }
}

// On the frame of Enter the menu still draws, from what the change to the scene player
// left: no picture, the overlay, no titles, and the cursor if it has a row.
TEST(MenuScreen, DrawsTheSceneStartOnTheFrameOfEnter) {
    const std::vector<std::string> empty(kTextSlots, "");
    for (int selection : {0, 7, 12}) {
        MenuPastGuard(selection, 1);
        const Frame frame = replay::RunFrame("Enter");
        EXPECT_EQ(replay::Draws(frame), MenuDraws(0, replay::LatestHandle(kPictureShade), empty,
                                                  selection < 10 ? selection : -1))
            << "input: selection " << selection << ", Enter";
        EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
    }
}

}  // namespace
