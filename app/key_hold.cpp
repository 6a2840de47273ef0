// Turning keyboard snapshots into hold counters.
#include "app/key_hold.h"

#include <limits>

KeyHoldTable keyHeld{};

void UpdateKeyHeld(const char* snapshot) {
    for (int code = 0; code < kKeyCount; ++code) {
        int32_t& held = keyHeld[code];
        if (snapshot[code] == 0) {
            // Any nonzero byte counts as down; a release resets to 0, so the next press reads 1
            // again.
            held = 0;
        } else if (held < std::numeric_limits<int32_t>::max()) {
            // Stopping at the maximum keeps a long hold from overflowing.
            held += 1;
        }
    }
}
