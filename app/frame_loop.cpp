// The game's only loop. Each pass presents the previous frame (waiting for the vertical
// sync), handles window messages, clears the off-screen frame, reads the keyboard, then
// runs the current screen's update and draw. mode is read once per pass, so a screen
// change takes effect on the next pass and the old screen draws the state it left.
#include "app/frame_loop.h"

#include <array>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "app/pictures.h"
#include "platform/kit.h"
#include "screens/screens.h"

namespace {

constexpr char kFontFace[] = "ＭＳ ゴシック";
constexpr int kFontSize = 18;      // pixels
constexpr int kFontThickness = 9;  // weight 900

void StartUp() {
    ChangeWindowMode(1);
    KitInit();
    SelectBackBuffer(kBackBuffer);
    game.background = LoadImageFile(kPictureTitle, 0);
    game.font = CreateFontToHandle(kFontFace, kFontSize, kFontThickness, 0, -1, -1, 0, -1, -1);
}

}  // namespace

void RunScreen(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Title:
            TitleUpdate();
            TitleDraw();
            return;
        case ScreenMode::Scene:
            SceneUpdate();
            SceneDraw();
            return;
        case ScreenMode::Menu:
            MenuUpdate();
            MenuDraw();
            return;
    }
}

int RunGame() {
    StartUp();
    std::array<char, kKeyCount> snapshot{};
    while (PresentFrame() == 0 && PumpMessages() == 0 && ClearBackBuffer(nullptr) == 0) {
        ReadKeyboard(snapshot.data());
        UpdateKeyHeld(snapshot.data());
        RunScreen(game.mode);
    }
    KitEnd();
    return 0;
}
