// The screens' texts as the program holds them: Shift-JIS bytes, whatever encoding the
// sources are written in. The subtitle's leading ideographic space and its two dashes,
// the menu's full-width parentheses and the star are where a wrong build setting or a
// look-alike character would show first.
#include "screens/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Hex(const char* text) {
    std::string out;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%s%02X", out.empty() ? "" : " ", *c);
        out += byte;
    }
    return out;
}

TEST(ScreenTexts, ShiftJisBytes) {
    const struct {
        const char* name;
        const char* text;
        const char* bytes;
    } cases[] = {
        {"titleText", titleText, "83 7E 83 8B 83 74 83 40 81 5B 83 6C"},
        {"subtitleText", subtitleText, "81 40 81 5C 83 8B 83 54 83 8A 83 49 81 5C"},
        {"promptText", promptText, "83 47 83 93 83 5E 81 5B 83 4C 81 5B 82 D5 82 E8 81 5B 82 B8"},
        {"cursorText", cursorText, "81 99"},
        {"menu title 11", menuTitles[11],
         "83 54 83 7B 83 5E 81 5B 83 57 83 85 81 69 95 BA 91 B2 81 6A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(c.text), c.bytes) << "input: " << c.name;
    }
}

// True when the text is one or more double-byte Shift-JIS characters and nothing else.
bool AllDoubleByte(const char* text) {
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    if (*c == 0) return false;
    for (; *c != 0; c += 2) {
        const bool lead = (*c >= 0x81 && *c <= 0x9F) || (*c >= 0xE0 && *c <= 0xFC);
        if (!lead || c[1] == 0) return false;
    }
    return true;
}

// No ASCII parenthesis, space or other single byte has slipped into a title.
TEST(ScreenTexts, MenuTitlesAreAllDoubleByte) {
    for (int scene = 0; scene < kTitledScenes; ++scene) {
        EXPECT_TRUE(AllDoubleByte(menuTitles[scene]))
            << "input: title of scene " << scene << ", got " << Hex(menuTitles[scene]);
    }
}

}  // namespace
