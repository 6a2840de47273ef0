// Start-up, the frame loop and shutdown: the whole run of the game.
#pragma once

#include "app/game_state.h"

// Starts the kit, runs one pass per displayed frame until the window is closed, shuts
// the kit down. Returns the program's exit code, always 0.
int RunGame();

// One screen's frame: its update, then its drawing.
void RunScreen(ScreenMode mode);

// One pass of the game's own: the keyboard snapshot into the hold counters, then the
// current screen. True when the game is at rest: no key was down or held, and the pass
// left the whole state as it was, so every pass after it without a key would too. Then
// nothing can change until something arrives from outside.
bool RunPass(const char* snapshot);
