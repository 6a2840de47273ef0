// Key-hold counters: a table of snapshot sequences and the counter after each.
#include "app/key_hold.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// One row of the table: a name printed on failure, Enter's state at each snapshot, and the counter
// expected after each.
struct Case {
    const char* what;
    std::vector<int> downAtSnapshots;  // 1: the key is down at that snapshot, 0: up
    std::vector<int32_t> expected;     // the counter after each snapshot
};

TEST(KeyHold, CountersFollowSnapshots) {
    const Case cases[] = {
        {"press", {1}, {1}},
        {"hold", {1, 1, 1, 1}, {1, 2, 3, 4}},
        {"release", {1, 1, 0}, {1, 2, 0}},
        {"press again", {1, 0, 1}, {1, 0, 1}},
        {"down and up between snapshots is never seen", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Counters are zeroed per row so that one sequence never carries into the next.
        keyHeld = {};
        std::string got;
        std::string expected;
        for (size_t i = 0; i < c.downAtSnapshots.size(); ++i) {
            char snapshot[kKeyCount] = {};
            snapshot[kKeyEnter] = static_cast<char>(c.downAtSnapshots[i]);
            snapshot[kKeyDown] = 1;  // another key, held all along, must not interfere
            UpdateKeyHeld(snapshot);
            // Results are collected as strings so that a failure shows the whole sequence at once.
            got += std::to_string(keyHeld[kKeyEnter]) + " ";
            expected += std::to_string(c.expected[i]) + " ";
        }
        EXPECT_EQ(got, expected) << c.what;
        EXPECT_EQ(keyHeld[kKeyDown], static_cast<int32_t>(c.downAtSnapshots.size())) << c.what;
    }
}

TEST(KeyHold, AnyNonZeroByteIsDownAndEveryCodeCounts) {
    keyHeld = {};
    char snapshot[kKeyCount];
    // code % 3 yields the bytes 0, 1 and 2, so the byte 2 must count as down just as 1 does.
    for (int code = 0; code < kKeyCount; ++code) snapshot[code] = static_cast<char>(code % 3);
    UpdateKeyHeld(snapshot);
    for (int code = 0; code < kKeyCount; ++code) {
        EXPECT_EQ(keyHeld[code], code % 3 == 0 ? 0 : 1) << "code " << code;
    }
}

TEST(KeyHold, StopsAtTheLargestValue) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    keyHeld = {};
    // Starting one below the maximum, one down snapshot reaches kMax, and the next stays there
    // instead of wrapping.
    keyHeld[kKeySpace] = kMax - 1;
    char snapshot[kKeyCount] = {};
    snapshot[kKeySpace] = 1;
    UpdateKeyHeld(snapshot);
    EXPECT_EQ(keyHeld[kKeySpace], kMax);
    UpdateKeyHeld(snapshot);
    EXPECT_EQ(keyHeld[kKeySpace], kMax);
    // A counter held at kMax must not read as a fresh press.
    EXPECT_FALSE(KeyPressed(kKeySpace));
}

}  // namespace
