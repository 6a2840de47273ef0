// The game state record and the screen changes. ChangeScreen resets exactly the fields
// the new screen expects and leaves the rest, so list page, cursor and overlay survive.
#include "app/game_state.h"

#include <cstring>

#include "app/pictures.h"
#include "platform/kit.h"

// A separate empty string from kInitialText; operator== compares the bytes, so either pointer
// compares equal to any other empty text.
const char kEmptyText[] = "";
const char kInitialText[] = "　";

GameState game;

namespace {

void EmptyAllLines() {
    // Only the twelve pointers change; every slot then points at the same empty text.
    game.lines.fill(kEmptyText);
}

void EnterScene() {
    game.mode = ScreenMode::Scene;
    EmptyAllLines();
    // Handle 0 means nothing loaded: the scene's script sets the background, portraits and box
    // later.
    game.background = 0;
    game.pageNo = 0;
    game.actor[0].image = 0;
    game.actor[1].image = 0;
    game.textBox = 0;
    game.timer = 0;
}

void EnterMenu() {
    game.mode = ScreenMode::Menu;
    EmptyAllLines();
    // Both pictures are loaded again on each entry, and their handles replace the old ones;
    // listPage and selection are left, so the cursor stays where it was.
    game.background = LoadImageFile(kPictureTitle, 0);
    game.shade = LoadImageFile(kPictureShade, 0);
    game.timer = 0;
    game.listSize = 10;
}

}  // namespace

bool operator==(const GameState& a, const GameState& b) {
    for (int slot = 0; slot < kTextSlots; ++slot) {
        const char* left = a.lines[slot];
        const char* right = b.lines[slot];
        // The same pointer, both null included, counts as equal; a single null never does;
        // otherwise the bytes decide.
        if (left != right && (left == nullptr || right == nullptr || std::strcmp(left, right) != 0)) {
            return false;
        }
    }
    for (size_t i = 0; i < a.actor.size(); ++i) {
        if (a.actor[i].image != b.actor[i].image || a.actor[i].x != b.actor[i].x ||
            a.actor[i].y != b.actor[i].y) {
            return false;
        }
    }
    return a.mode == b.mode && a.timer == b.timer && a.listPage == b.listPage &&
           a.selection == b.selection && a.listSize == b.listSize && a.pageNo == b.pageNo &&
           a.font == b.font && a.background == b.background && a.shade == b.shade &&
           a.textBox == b.textBox;
}

void ChangeScreen(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Scene:
            EnterScene();
            return;
        case ScreenMode::Menu:
            EnterMenu();
            return;
        case ScreenMode::Title:
            // mode stays as it was, so nothing on screen changes.
            return;  // the title is shown once, at start-up
    }
}

void AdvanceScene() {
    // selection may pass 9 here: with listPage 1 and selection 9 it becomes 10, and SceneIndex
    // gives 10 + 10 × 1 = 20.
    game.selection += 1;
    ChangeScreen(ScreenMode::Scene);
}
