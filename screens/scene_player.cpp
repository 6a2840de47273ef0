// Scene player: each frame runs the current scene's script, then turns pages on the keys
// (Enter and Down forward, Up back), goes back to the menu on Esc and skips to the next
// scene on Space. Scenes 0 to 4 stand on a stage of pictures, loaded when a key brings
// the scene to page 1; every other scene is text on black.
#include <array>
#include <cstdint>

#include "app/game_state.h"
#include "app/key_hold.h"
#include "app/pictures.h"
#include "platform/kit.h"
#include "scenes/script.h"
#include "screens/draw_style.h"
#include "screens/screens.h"

namespace {

// ---- Stage presets --------------------------------------------------------------------

struct ActorPlacement {
    const char* picture;
    int x;  // top-left corner, window pixels
    int y;
};

struct StagePreset {
    const char* background;
    ActorPlacement actor1;  // left; its first 10 columns lie beyond the window's edge
    ActorPlacement actor2;  // right
    const char* textBox;
};

constexpr StagePreset kStageSakiLeftHuuna = {
    kPictureStage, {kPictureSakiLeft, -10, 80}, {kPictureHuuna, 290, 80}, kPictureTextBox};
constexpr StagePreset kStageSakiHuuna = {
    kPictureStage, {kPictureSaki, -10, 80}, {kPictureHuuna, 290, 80}, kPictureTextBox};
constexpr StagePreset kStageSakiLeftRei = {
    kPictureStage, {kPictureSakiLeft, -10, 80}, {kPictureRei, 290, 80}, kPictureTextBox};

// Stage by scene index; scenes beyond the table have none.
constexpr std::array<const StagePreset*, 5> kSceneStages = {
    &kStageSakiLeftHuuna,  // 0
    &kStageSakiHuuna,      // 1
    &kStageSakiLeftRei,    // 2
    &kStageSakiLeftHuuna,  // 3
    &kStageSakiLeftHuuna,  // 4
};

// ---- Layout ---------------------------------------------------------------------------

constexpr int kTextBoxY = 370;
constexpr int kTextX = 30;
constexpr int kRowStep = 30;
constexpr int kUpperFirstSlot = 3;  // slots 3..8 stand above the dialogue box
constexpr int kUpperLastSlot = 8;
constexpr int kUpperTopY = 200;
constexpr int kBoxTopY = 380;  // slots 0..2 stand inside it

const StagePreset* StageOf(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(kSceneStages.size())) return nullptr;
    return kSceneStages[sceneIndex];
}

// Each load takes a new handle, also for a stage loaded before.
void LoadStage(const StagePreset& stage) {
    game.background = LoadImageFile(stage.background, 0);
    game.shade = 0;
    game.actor[0].image = LoadImageFile(stage.actor1.picture, 0);
    game.actor[1].image = LoadImageFile(stage.actor2.picture, 0);
    game.textBox = LoadImageFile(stage.textBox, 0);
    game.actor[0].x = stage.actor1.x;
    game.actor[0].y = stage.actor1.y;
    game.actor[1].x = stage.actor2.x;
    game.actor[1].y = stage.actor2.y;
}

void TurnPageForward() {
    game.pageNo += 1;
    ApplyStagePreset();
}

// Page 0 is as far back as it goes; the stage step runs either way.
void TurnPageBack() {
    if (game.pageNo > 0) game.pageNo -= 1;
    ApplyStagePreset();
}

void DrawTextRow(int slot, int y, uint32_t colour) {
    DrawTextWithFont(kTextX, y, colour, game.font, game.lines[slot]);
}

}  // namespace

void ApplyStagePreset() {
    if (game.pageNo != 1) return;
    const StagePreset* stage = StageOf(SceneIndex(game));
    if (stage != nullptr) LoadStage(*stage);
}

// The script runs before the keys, so a turned page's text shows from the next frame,
// and a scene that has just handed over takes the keys of this frame already.
void SceneUpdate() {
    RunSceneScript();
    if (KeyPressed(kKeyEnter)) TurnPageForward();
    if (KeyPressed(kKeyDown)) TurnPageForward();
    if (KeyPressed(kKeyUp)) TurnPageBack();
    if (KeyPressed(kKeyEscape)) ChangeScreen(ScreenMode::Menu);
    if (KeyPressed(kKeySpace)) AdvanceScene();
}

void SceneDraw() {
    const uint32_t white = White();
    DrawImage(0, 0, game.background, kTransparent);
    for (const ActorSlot& actor : game.actor)
        DrawImage(actor.x, actor.y, actor.image, kTransparent);
    SetBlend(kBlendAlpha, kHalfOpacity);
    DrawImage(0, 0, game.shade, kTransparent);
    DrawImage(0, kTextBoxY, game.textBox, kTransparent);
    SetBlend(kBlendOpaque, 0);
    for (int slot = kUpperFirstSlot; slot <= kUpperLastSlot; ++slot) {
        DrawTextRow(slot, kUpperTopY + kRowStep * (slot - kUpperFirstSlot), white);
    }
    for (int slot = 0; slot < kPageLines; ++slot)
        DrawTextRow(slot, kBoxTopY + kRowStep * slot, white);
}
