// Key-hold counters: for each DirectInput key code, how many snapshots in a row the key
// has been down. A key acts only on the frame its counter is exactly 1.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kit.h"

using KeyHoldTable = std::array<int32_t, kKeyCount>;

extern KeyHoldTable keyHeld;

// Folds one 256-byte keyboard snapshot into keyHeld; a counter stops at its maximum.
void UpdateKeyHeld(const char* snapshot);

inline bool KeyPressed(int code) {
    return keyHeld[code] == 1;
}
