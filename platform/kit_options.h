// What the command line may ask of the SDL kit before KitInit opens the window. The game's
// logic never calls these; the entry point does.
#pragma once

// The window opens fullscreen on the desktop; F11 or Alt+Enter brings it back to 640 x 480.
void KitStartFullscreen();
