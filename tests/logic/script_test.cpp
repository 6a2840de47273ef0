// RunSceneScript against the fixture scripts: which slots a page writes, what page 0,
// holes and pages past the terminal page leave alone, the hand-over on the terminal
// page, the epilogue on every page, and indices without a script.
#include "scenes/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "tests/logic/replay.h"

namespace {

constexpr char kMarker[] = "M";  // stands in the slots before the script runs

struct ScriptCase {
    int selection;
    int listPage;
    int pageNo;
    std::vector<std::string> lines;  // all twelve slots after the call
    bool handsOver;                  // AdvanceScene was called
};

const std::vector<std::string> kUntouched(kTextSlots, "M");

std::vector<std::string> WithDialogue(const std::string& a, const std::string& b,
                                      const std::string& c) {
    std::vector<std::string> lines = kUntouched;
    lines[0] = a;
    lines[1] = b;
    lines[2] = c;
    return lines;
}

const std::vector<std::string> kEpilogueSlots = {"E7", "E8", "E9", "E1", "E2", "E3",
                                                 "E4", "E5", "E6", "M",  "M",  "M"};
const std::vector<std::string> kEmptied(kTextSlots, "");

std::string Describe(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "[" + line + "]";
    return out;
}

std::string Describe(int selection, int listPage, int pageNo,
                     const std::vector<std::string>& lines) {
    return "selection " + std::to_string(selection) + ", listPage " + std::to_string(listPage) +
           ", pageNo " + std::to_string(pageNo) + ", lines " + Describe(lines);
}

TEST(SceneScript, WritesPagesHandsOverAndLeavesTheRestAlone) {
    const std::vector<ScriptCase> cases = {
        // scene 0: 3 lines, 1 line, a hole, no lines; terminal page 5
        {0, 0, 0, kUntouched, false},
        {0, 0, 1, WithDialogue("0.1.1", "0.1.2", "0.1.3"), false},
        {0, 0, 2, WithDialogue("0.2.1", "", ""), false},
        {0, 0, 3, kUntouched, false},
        {0, 0, 4, WithDialogue("", "", ""), false},
        {0, 0, 5, kEmptied, true},
        {0, 0, 6, kUntouched, false},
        {0, 0, 1000, kUntouched, false},
        {5, 0, 2, WithDialogue("5.2.1", "5.2.2", "5.2.3"), false},
        {5, 0, 4, kEmptied, true},
        // scene 30, as list page 2 with selection 10 and as list page 3 with selection 0
        {10, 2, 1, WithDialogue("30.1.1", "", ""), false},
        {0, 3, 1, WithDialogue("30.1.1", "", ""), false},
        {10, 2, 3, kEmptied, true},
        // scene 100 hands over to the epilogue
        {0, 10, 1, WithDialogue("100.1.1", "100.1.2", ""), false},
        {0, 10, 2, kEmptied, true},
        // the epilogue, whatever the page, reached by any selection and list page
        {1, 10, 0, kEpilogueSlots, false},
        {1, 10, 1, kEpilogueSlots, false},
        {11, 9, 2, kEpilogueSlots, false},
        {101, 0, 57, kEpilogueSlots, false},
        // indices without a script
        {6, 0, 0, kUntouched, false},
        {6, 0, 1, kUntouched, false},
        {6, 0, 2, kUntouched, false},
        {2, 10, 1, kUntouched, false},
        {2, 10, 0, kUntouched, false},
        {5, 20, 1, kUntouched, false},
    };
    for (const ScriptCase& c : cases) {
        replay::ResetAll();
        game.mode = ScreenMode::Scene;
        game.selection = c.selection;
        game.listPage = c.listPage;
        game.pageNo = c.pageNo;
        game.lines.fill(kMarker);

        RunSceneScript();

        const std::vector<std::string> gotLines(game.lines.begin(), game.lines.end());
        const int expectedSelection = c.selection + (c.handsOver ? 1 : 0);
        const int expectedPage = c.handsOver ? 0 : c.pageNo;
        EXPECT_EQ(Describe(game.selection, game.listPage, game.pageNo, gotLines),
                  Describe(expectedSelection, c.listPage, expectedPage, c.lines))
            << "input: selection " << c.selection << ", listPage " << c.listPage << ", pageNo "
            << c.pageNo;
        EXPECT_EQ(replay::ModeName(game.mode), std::string("Scene"));
    }
}

// The empty text is the game's own, so a draw of it draws nothing.
TEST(SceneScript, MissingLinesAreTheEmptyText) {
    replay::ResetAll();
    game.pageNo = 2;
    RunSceneScript();
    EXPECT_EQ(game.lines[1], kEmptyText);
    EXPECT_EQ(game.lines[2], kEmptyText);
}

// Lines are held by reference to the script's text, never copied.
TEST(SceneScript, LinesPointAtTheScriptsText) {
    replay::ResetAll();
    game.pageNo = 1;
    RunSceneScript();
    EXPECT_EQ(game.lines[0], FindSceneScript(0)->pages[0].lines[0]);
}

}  // namespace
