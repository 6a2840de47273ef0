// SDL scancodes to DirectInput key codes, the indices of the keyboard snapshot.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

// 0 where the scancode has no DirectInput code.
const std::array<uint8_t, SDL_NUM_SCANCODES>& DirectInputCodes();
