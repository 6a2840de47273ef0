// What the SDL kit's own files share. sdl_kit.cpp owns the window, the renderer, the
// messages and the frame timing; sdl_pictures.cpp the pictures; sdl_text.cpp the fonts
// and rendered lines. Each file keeps its own state and releases it on request.
#pragma once

#include <SDL.h>

bool KitRunning();
SDL_Renderer* KitRenderer();

// Pictures (sdl_pictures.cpp).
void ReleasePictures();

// Text (sdl_text.cpp). OpenDefaultFont opens the face plain text is drawn in.
void OpenDefaultFont();
void ReleaseText();
