// The whole collection read as a reader meets it: the game's own logic, the real
// catalogue and the recording kit in place of the window. From page 0 of scene 0, every
// Enter turns one page; each scene's pages come in order, each terminal page starts the
// next scene, and after scene 100 the epilogue shows and stays. Also the end of the
// chain as the menu sees it: scene 99 started from the last list page hands over to
// scene 100 with a selection that has no row in the list.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "scenes/script.h"
#include "screens/screens.h"
#include "screens/texts.h"
#include "tests/logic/replay.h"

namespace {

constexpr int kFont = 7;
constexpr int kDialogueColumn = 30;  // x of the dialogue box's rows and the epilogue's
constexpr int kCursorColumn = 60;    // x of the menu's star

void StartFromMenu(int selection, int listPage) {
    replay::StartSceneFromMenu(selection, listPage, kFont);
}

// One page turn as a player makes it: Enter down for a frame, then let go. The frame of
// the release is the one that shows what the turn brought.
replay::Frame TurnPage() {
    replay::RunFrame("Enter");
    return replay::RunFrame("");
}

std::string Where() {
    return "scene " + std::to_string(SceneIndex(game)) + ", page " +
           std::to_string(game.pageNo) + ", selection " + std::to_string(game.selection) +
           ", listPage " + std::to_string(game.listPage);
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

// The three rows of the dialogue box as the frame drew them.
std::vector<std::string> BoxDrawn(const replay::Frame& frame) {
    const std::vector<std::string> texts = replay::TextsAt(frame, kDialogueColumn);
    if (texts.size() < static_cast<std::size_t>(kPageLines)) return texts;
    return std::vector<std::string>(texts.end() - kPageLines, texts.end());
}

std::vector<std::string> PageRows(const ScenePage& page) {
    std::vector<std::string> rows;
    for (const char* line : page.lines) rows.push_back(Text(line));
    return rows;
}

// The nine slots the epilogue fills: lines 1-6 in slots 3-8, lines 7-9 in slots 0-2.
void ExpectEpilogueShown(const EpilogueScript& epilogue, const std::string& when) {
    ASSERT_EQ(SceneIndex(game), kEpilogueIndex) << when;
    for (int line = 0; line < kEpilogueLines; ++line) {
        const int slot = line < 6 ? line + 3 : line - 6;
        EXPECT_EQ(game.lines[slot], epilogue.lines[line])
            << when << ": epilogue line " << line + 1 << " in slot " << slot;
    }
}

TEST(ReadThrough, EveryPageInOrderThenTheEpilogue) {
    const EpilogueScript* epilogue = FindEpilogue();
    ASSERT_NE(epilogue, nullptr) << "the epilogue is missing";
    StartFromMenu(0, 0);
    ASSERT_EQ(SceneIndex(game), 0);
    ASSERT_EQ(game.pageNo, 0);

    int turns = 0;
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        const SceneScript* script = FindSceneScript(scene);
        ASSERT_NE(script, nullptr) << "scene " << scene << " has no script";
        ASSERT_EQ(SceneIndex(game), scene) << "before its first page: " << Where();
        for (int page = 1; page <= script->pageCount; ++page) {
            const replay::Frame frame = TurnPage();
            turns += 1;
            ASSERT_EQ(SceneIndex(game), scene) << "turn " << turns << ": " << Where();
            ASSERT_EQ(game.pageNo, page) << "turn " << turns << ": " << Where();
            const ScenePage& expected = script->pages[page - 1];
            for (int row = 0; row < kPageLines; ++row) {
                EXPECT_EQ(Text(game.lines[row]), Text(expected.lines[row]))
                    << "turn " << turns << ": " << Where() << ", row " << row + 1;
            }
            EXPECT_EQ(BoxDrawn(frame), PageRows(expected)) << "turn " << turns << ": " << Where();
        }
        TurnPage();  // the terminal page hands over
        turns += 1;
        ASSERT_EQ(SceneIndex(game), scene + 1) << "turn " << turns << ": " << Where();
        ASSERT_EQ(game.pageNo, 0) << "turn " << turns << ": " << Where();
        ASSERT_EQ(game.listPage, 0) << "turn " << turns << ": " << Where();
    }
    EXPECT_EQ(turns, 1602);

    // The epilogue comes with no key, and page keys leave it as it is.
    replay::RunFrame("");
    ExpectEpilogueShown(*epilogue, "the frame after scene 100 ends");
    for (const char* keys : {"Enter", "", "Down", "", "Up", "", "Down+Enter", ""}) {
        replay::RunFrame(keys);
        ExpectEpilogueShown(*epilogue, std::string("after [") + keys + "]");
        EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
    }

    // Esc: the menu on list page 0, with no row for the star.
    replay::RunFrame("Esc");
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
    EXPECT_EQ(game.listPage, 0);
    EXPECT_EQ(game.selection, kEpilogueIndex);
    replay::RunFrames(replay::Repeat("", 60));
    EXPECT_TRUE(replay::TextsAt(replay::RunFrame(""), kCursorColumn).empty())
        << "the star has no row for selection 101";

    // Enter there shows the epilogue again.
    replay::RunFrame("Enter");
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
    replay::RunFrames({"", ""});
    ExpectEpilogueShown(*epilogue, "Enter on the menu after the epilogue");
}

TEST(ReadThrough, SceneNinetyNineHandsOverToSceneHundred) {
    StartFromMenu(9, 9);
    const SceneScript* script = FindSceneScript(99);
    ASSERT_NE(script, nullptr);
    for (int page = 1; page <= script->pageCount + 1; ++page) TurnPage();
    EXPECT_EQ(SceneIndex(game), 100) << Where();
    EXPECT_EQ(game.selection, 10);
    EXPECT_EQ(game.listPage, 9);
    EXPECT_EQ(game.pageNo, 0);

    // Esc: a menu with no star, since selection 10 has no row.
    replay::RunFrame("Esc");
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Menu"));
    EXPECT_EQ(game.selection, 10);
    replay::RunFrames(replay::Repeat("", 60));
    EXPECT_TRUE(replay::TextsAt(replay::RunFrame(""), kCursorColumn).empty())
        << "the star has no row for selection 10";

    // Enter starts scene 100 again, from its first page.
    replay::RunFrame("Enter");
    EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
    EXPECT_EQ(SceneIndex(game), 100);
    const SceneScript* last = FindSceneScript(100);
    ASSERT_NE(last, nullptr);
    replay::RunFrame("");
    TurnPage();
    EXPECT_EQ(game.pageNo, 1);
    EXPECT_EQ(Text(game.lines[0]), Text(last->pages[0].lines[0]));
}

}  // namespace
