// Title screen: the title picture, the game's title and subtitle, and a prompt that
// blinks over a 100-frame cycle, shown for its first half. Enter, on the first frame of
// its press, opens the scene-select menu; nothing ever comes back here.
#include <cstdint>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "platform/kit.h"
#include "screens/draw_style.h"
#include "screens/screens.h"
#include "screens/texts.h"

namespace {

constexpr int kBlinkCycleFrames = 100;
constexpr int kPromptShownFrames = 50;  // the prompt shows while timer is 0..49

constexpr int kTextX = 80;
constexpr int kTitleY = 100;
constexpr int kSubtitleY = 180;
constexpr int kPromptY = 300;

}  // namespace

void TitleUpdate() {
    if (KeyPressed(kKeyEnter)) ChangeScreen(ScreenMode::Menu);
    // Also on the frame of the change, so the menu starts its Enter guard from 1.
    game.timer = (game.timer + 1) % kBlinkCycleFrames;
}

void TitleDraw() {
    const uint32_t white = White();
    DrawImage(0, 0, game.background, kTransparent);
    DrawPlainText(kTextX, kTitleY, titleText, white, 0);
    DrawPlainText(kTextX, kSubtitleY, subtitleText, white, 0);
    if (game.timer < kPromptShownFrames) DrawPlainText(kTextX, kPromptY, promptText, white, 0);
}
