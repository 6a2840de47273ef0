// What the screens draw with in common: white text, pictures drawn with their
// transparency, and the half opacity under which the menu's overlay and the dialogue box
// are laid over the picture.
#pragma once

#include <cstdint>

#include "platform/kit.h"

constexpr int kTransparent = 1;    // DrawImage: keep the picture's transparent parts clear
constexpr int kHalfOpacity = 128;  // SetBlend value, out of 255

inline uint32_t White() {
    return PackColour(255, 255, 255);
}
