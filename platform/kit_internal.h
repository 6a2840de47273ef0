// A look inside the SDL kit, for its own tests and benchmarks only; the game never
// includes this.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

SDL_Renderer* KitRenderer();
SDL_Window* KitWindow();
std::string KitFontFile(int font);  // empty for an invalid handle
TTF_Font* KitTtfFont(int font);     // nullptr for an invalid handle
size_t KitCachedTextCount();

// Drawing is put off until a frame is presented. This draws what was recorded since the
// last present into the frame texture, the renderer's target, where
// SDL_RenderReadPixels reads it.
void KitDrawPendingFrame();
long KitFramesPresented();  // presents that reached the window
// Presents the frame on screen again, scaled to the window as it is now, once the window
// has been shown.
void KitPresentShownFrame();
// Draws and presents what was recorded since the last present, as PresentFrame does
// but without waiting for the frame's time.
void KitPresentPendingFrame();
bool KitFullscreen();
bool KitPointerShown();
// Where the kit turns events into keys, for tests that push events of their own.
void KitTakeEvent(const SDL_Event& event);
