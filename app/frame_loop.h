// Start-up, the frame loop and shutdown: the whole run of the game.
#pragma once

#include "app/game_state.h"

// Starts the kit, runs one pass per displayed frame until the window is closed, shuts
// the kit down. Returns the program's exit code, always 0.
int RunGame();

// One screen's frame: its update, then its drawing.
void RunScreen(ScreenMode mode);
