// Scene-select menu: ten list pages of ten rows, a star cursor moved by Up and Down with
// wrap-around, list pages turned by Left and Right, and Enter to start the scene under
// the cursor (scene selection + 10 x listPage). Enter counts only after a guard of about
// 50 frames, so the press that opened the menu cannot also start a scene.
#include <cstdint>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "platform/kit.h"
#include "screens/draw_style.h"
#include "screens/screens.h"
#include "screens/texts.h"

namespace {

constexpr int kListPages = 10;
constexpr int kRowsPerPage = 10;
constexpr int kEnterGuardFrames = 50;  // timer value from which Enter starts a scene

constexpr int kListX = 90;
constexpr int kCursorX = 60;  // one full-width character left of the titles
constexpr int kRowTopY = 30;  // slot 0's row; slot i stands at kRowTopY + kRowStep * i
constexpr int kRowStep = 30;

const char* TitleAt(int page, int row) {
    const int scene = row + kRowsPerPage * page;
    if (scene < 0 || scene >= kTitledScenes) return kEmptyText;
    return menuTitles[scene];
}

// The guard counts menu frames and stops one past its threshold.
void StepEnterGuard() {
    if (game.timer <= kEnterGuardFrames) game.timer += 1;
}

void MoveCursor() {
    if (KeyPressed(kKeyDown)) game.selection = (game.selection + 1) % game.listSize;
    if (KeyPressed(kKeyUp)) {
        game.selection = (game.selection + game.listSize - 1) % game.listSize;
    }
}

void TurnListPage() {
    if (KeyPressed(kKeyRight)) game.listPage = (game.listPage + 1) % kListPages;
    if (KeyPressed(kKeyLeft)) game.listPage = (game.listPage + kListPages - 1) % kListPages;
}

int RowY(int slot) {
    return kRowTopY + kRowStep * slot;
}

}  // namespace

void SetMenuTitles(int page) {
    game.lines.fill(kEmptyText);
    for (int row = 0; row < kRowsPerPage; ++row) game.lines[row + 1] = TitleAt(page, row);
}

// The list is refreshed before the keys act, so a page turn shows its titles next frame.
void MenuUpdate() {
    SetMenuTitles(game.listPage);
    StepEnterGuard();
    MoveCursor();
    TurnListPage();
    if (KeyPressed(kKeyEnter) && game.timer >= kEnterGuardFrames) {
        ChangeScreen(ScreenMode::Scene);
    }
}

void MenuDraw() {
    const uint32_t white = White();
    DrawImage(0, 0, game.background, kTransparent);
    SetBlend(kBlendAlpha, kHalfOpacity);
    DrawImage(0, 0, game.shade, kTransparent);
    SetBlend(kBlendOpaque, 0);
    for (int slot = 0; slot < kTextSlots; ++slot) {
        DrawTextWithFont(kListX, RowY(slot), white, game.font, game.lines[slot]);
    }
    // A selection left above 9 by chained scenes has no row, so no cursor.
    if (game.selection < 0 || game.selection >= kRowsPerPage) return;
    DrawTextWithFont(kCursorX, RowY(game.selection + 1), white, game.font, cursorText);
}
