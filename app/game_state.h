// The one record of all game state, shared by the frame loop, the screens and the scene
// scripts, and the two ways screens change: ChangeScreen and AdvanceScene. Nothing here
// is saved; every run starts from the initial values below.
#pragma once

#include <array>

enum class ScreenMode { Title, Scene, Menu };

constexpr int kTextSlots = 12;

extern const char kEmptyText[];    // draws nothing
extern const char kInitialText[];  // one full-width space; never drawn

struct ActorSlot {
    int image = 0;  // image handle; 0: no portrait
    int x = 0;      // top-left corner, window pixels
    int y = 0;
};

struct GameState {
    ScreenMode mode = ScreenMode::Title;  // the screen that runs; read once per frame
    int timer = 0;                        // frames: title blink phase 0..99, menu Enter guard 0..51
    int listPage = 0;                     // menu list page, 0..9
    int selection = 0;  // cursor row on the list page; grows past 9 as scenes chain
    int listSize = 10;  // entries the menu cursor wraps over
    int pageNo = 0;     // current page of the running scene; 0 before the first page
    std::array<const char*, kTextSlots> lines = {
        kInitialText, kInitialText, kInitialText, kInitialText, kInitialText, kInitialText,
        kInitialText, kInitialText, kInitialText, kInitialText, kInitialText, kInitialText};
    int font = 0;        // font handle of the 18-pixel text font
    int background = 0;  // image handle drawn first, at (0, 0)
    int shade = 0;       // image handle of the darkening overlay, drawn at half opacity
    int textBox = 0;     // image handle of the dialogue box, drawn at half opacity
    std::array<ActorSlot, 2> actor{};  // portraits: actor 1 left, actor 2 right
};

extern GameState game;

// sceneIndex: which scene the scene player runs; derived, never stored.
inline int SceneIndex(const GameState& state) {
    return state.selection + 10 * state.listPage;
}

// Two states are the same when every field is: the texts by the bytes they point to.
bool operator==(const GameState& a, const GameState& b);
inline bool operator!=(const GameState& a, const GameState& b) {
    return !(a == b);
}

void ChangeScreen(ScreenMode mode);
void AdvanceScene();
