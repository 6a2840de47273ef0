// The game's only loop. Each pass presents the previous frame (waiting for the vertical
// sync), handles window messages, clears the off-screen frame, reads the keyboard, then
// runs the current screen's update and draw. mode is read once per pass, so a screen
// change takes effect on the next pass and the old screen draws the state it left. When a
// pass finds the game at rest, the kit is told, and the next PumpMessages waits for
// something from outside instead of letting the loop run on unchanged.
#include "app/frame_loop.h"

#include <algorithm>
#include <array>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "app/pictures.h"
#include "platform/kit.h"
#include "platform/kit_options.h"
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

bool RunPass(const char* snapshot) {
    const auto noKeyHeld = [] {
        return std::all_of(keyHeld.begin(), keyHeld.end(), [](int32_t n) { return n == 0; });
    };
    const GameState before = game;
    const bool noneHeld = noKeyHeld();
    UpdateKeyHeld(snapshot);
    const bool noneDown = noKeyHeld();
    RunScreen(game.mode);
    return noneHeld && noneDown && game == before;
}

int RunGame() {
    StartUp();
    std::array<char, kKeyCount> snapshot{};
    while (PresentFrame() == 0 && PumpMessages() == 0 && ClearBackBuffer(nullptr) == 0) {
        ReadKeyboard(snapshot.data());
        if (RunPass(snapshot.data())) KitRestUntilInput();
    }
    KitEnd();
    return 0;
}
