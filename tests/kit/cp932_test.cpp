// The kit's CP932 conversion, on its own: no window, so it runs on every platform the kit
// is built for (iconv on Linux, the system's code page 932 on Windows) with one table.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp932.h"

namespace {

// One conversion to check: a label for failure messages, the CP932 bytes fed in, and the UTF-8
// they must become.
struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
};

// Spells each byte as two upper-case hex digits and a space, so a failing case shows its input;
// for example "\x81\x40" gives "81 40 ".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Taking each byte as unsigned char keeps bytes of 0x80 and above from going negative before
    // the shift and mask index digits.
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
        out += ' ';
    }
    return out;
}

TEST(Cp932, ConvertsTheGameCharacters) {
    const Case cases[] = {
        {"ideographic space", "\x81\x40", u8"\u3000"},
        {"dash as code page 932 has it", "\x81\x5C", u8"\u2015"},
        {"wave dash as code page 932 has it", "\x81\x60", u8"\uFF5E"},
        {"backslash stays a backslash", "\x5C", "\\"},
        {"kana and ASCII", "\x82\xA0\x41\x82\xA2", u8"あAい"},
        {"half-width katakana", "\xB1\xDD", u8"ｱﾝ"},
        {"NEC special character", "\x87\x40", u8"①"},
        {"NEC row 13 symbol", "\x87\x90", u8"≒"},
        {"IBM extension", "\xFA\x40", u8"ⅰ"},
        {"NEC-selected IBM extension", "\xED\x40", u8"纊"},
        {"a kanji of the game", "\x89\xE6\x91\x9C", u8"画像"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.bytes.c_str()), c.utf8) << c.name << ": " << Hex(c.bytes);
    }
}

TEST(Cp932, GameLiteralsAreShiftJisBytes) {
    // The literal must come out as these bytes, which holds only when the compiler's execution
    // character set encodes 画像 as Shift JIS.
    EXPECT_EQ(std::string("画像/top.png"), "\x89\xE6\x91\x9C/top.png");
    EXPECT_EQ(Cp932ToUtf8("ＭＳ ゴシック"), u8"ＭＳ ゴシック");
}

TEST(Cp932, BrokenBytesBecomeReplacementCharacters) {
    const Case cases[] = {
        {"a lead byte at the end", "\x82", u8"\uFFFD"},
        {"a lead byte before a space", "\x82\x20" "a", u8"\uFFFD a"},
        {"a lead byte before a byte no character has", "\x81\x7F" "a", u8"\uFFFD\x7F" "a"},
        {"text on both sides", "A\x82" "B", u8"A\uFFFDB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.bytes.c_str()), c.utf8) << c.name << ": " << Hex(c.bytes);
    }
    // Besides replacing the lone lead byte at the end, the drawable form turns the tab into a
    // space.
    EXPECT_EQ(Cp932ToDrawableUtf8("a\tb\x82"), u8"a b\uFFFD");
    EXPECT_EQ(Cp932ToUtf8(nullptr), "");
}

}  // namespace
