// A look inside the SDL kit, for its own tests and benchmarks only; the game never
// includes this.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

SDL_Renderer* KitRenderer();
std::string KitFontFile(int font);  // empty for an invalid handle
TTF_Font* KitTtfFont(int font);     // nullptr for an invalid handle
size_t KitCachedTextCount();
