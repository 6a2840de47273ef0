// Frame-by-frame replays for the screen tests. A frame's keys are written as the names
// of the keys that are down, joined by '+' ("Enter+Down"; "" for none). A frame is run
// as the frame loop runs it after reading the keyboard: the hold counters are updated,
// mode is read once, and that screen's update and draw run. The kit calls of each frame
// are kept, written out as text, so a failing comparison prints both sides readably.
#pragma once

#include <string>
#include <vector>

#include "app/game_state.h"
#include "tests/recording_kit.h"

namespace replay {

struct Frame {
    std::string keys;            // as given
    std::vector<KitCall> calls;  // every kit call the frame made
};

// Clears the game, the hold counters and the kit's record.
void ResetAll();

// The scene player as the menu's Enter leaves it, after ResetAll: the menu's pictures
// are loaded and the scene that selection and listPage pick starts at page 0.
void StartSceneFromMenu(int selection, int listPage, int font);

KeySnapshot ParseKeys(const std::string& keys);
Frame RunFrame(const std::string& keys);
std::vector<Frame> RunFrames(const std::vector<std::string>& keys);
std::vector<std::string> Repeat(const std::string& keys, int frames);
std::vector<std::string> Concat(const std::vector<std::vector<std::string>>& parts);

// The whole program through RunGame: one pass per entry of keys, then the window
// closes. Calls before the first pass (start-up) are left out of the frames.
std::vector<Frame> RunGamePasses(const std::vector<std::string>& keys);

// The drawing calls of a frame (DrawImage, SetBlend, DrawPlainText, DrawTextWithFont),
// each written as by the builders below.
std::vector<std::string> Draws(const Frame& frame);
int LoadCount(const Frame& frame);
bool DrewPlainText(const Frame& frame, const char* text);

// Expected calls, written as Draws writes recorded ones. Texts show non-ASCII bytes
// as \xNN.
std::string Image(int x, int y, int handle);
std::string Blend(int mode, int value);
std::string Plain(int x, int y, const char* text);
std::string Text(int x, int y, int font, const char* text);

// The texts a frame drew with DrawTextWithFont at column x, in drawing order; "" where
// the call drew the empty text.
std::vector<std::string> TextsAt(const Frame& frame, int x);

const char* ModeName(ScreenMode mode);

// The handle that the latest load of a picture returned; 0 if it was never loaded.
int LatestHandle(const char* path);

}  // namespace replay
