// What the SDL kit offers beyond the game's own operations: what the command line may ask
// before KitInit opens the window, and what the frame loop may say of the game's state.
// The screens and the scenes never call these.
#pragma once

// The window opens fullscreen on the desktop; F11 or Alt+Enter brings it back to 640 x 480.
void KitStartFullscreen();

// The game is at rest: its last pass, with no key down, left its state as it was. The next
// PumpMessages waits for something from outside (a key, the mouse, a pad, the window
// manager, an end signal) before it returns, instead of letting the loop run on unchanged;
// the kit's own timed work (the pointer that hides) goes on meanwhile.
void KitRestUntilInput();
