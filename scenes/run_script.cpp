// Scene dispatch. Every frame of the scene player, the script of the scene that
// selection and listPage pick writes its current page into the three dialogue slots, or,
// on the page after its last, hands over to the next scene. Index 101 is the epilogue,
// nine fixed lines written on every frame; every other index writes nothing.
#include "app/game_state.h"
#include "scenes/script.h"

namespace {

constexpr int kEpilogueUpperLines = 6;  // lines 1..6 stand above the box, in slots 3..8
constexpr int kEpilogueUpperSlot = 3;

const char* TextOrEmpty(const char* line) {
    return line != nullptr ? line : kEmptyText;
}

// All three slots are written, so a shorter page empties the rows below its last line.
void WritePage(const ScenePage& page) {
    for (int row = 0; row < kPageLines; ++row) game.lines[row] = TextOrEmpty(page.lines[row]);
}

// Page 0, holes and pages beyond the terminal page write nothing: the last text stays.
void RunPagedScene(const SceneScript& script, int pageNo) {
    if (pageNo == script.pageCount + 1) {
        AdvanceScene();
        return;
    }
    if (pageNo < 1 || pageNo > script.pageCount) return;
    const ScenePage& page = script.pages[pageNo - 1];
    if (!page.isHole) WritePage(page);
}

int EpilogueSlot(int line) {
    if (line < kEpilogueUpperLines) return kEpilogueUpperSlot + line;
    return line - kEpilogueUpperLines;
}

void WriteEpilogue(const EpilogueScript& epilogue) {
    for (int line = 0; line < kEpilogueLines; ++line) {
        game.lines[EpilogueSlot(line)] = TextOrEmpty(epilogue.lines[line]);
    }
}

}  // namespace

void RunSceneScript() {
    const int sceneIndex = SceneIndex(game);
    if (sceneIndex == kEpilogueIndex) {
        const EpilogueScript* epilogue = FindEpilogue();
        if (epilogue != nullptr) WriteEpilogue(*epilogue);
        return;
    }
    if (sceneIndex < 0 || sceneIndex >= kPagedSceneCount) return;
    const SceneScript* script = FindSceneScript(sceneIndex);
    if (script != nullptr) RunPagedScene(*script, game.pageNo);
}
