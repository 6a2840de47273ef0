// The texts the screens draw: the title screen's three texts, the menu's cursor and the
// menu's titles. They live in texts.cpp as constant data; the screens only point at them.
// Like all the game's text they are Shift-JIS bytes in the program.
#pragma once

#include <array>

extern const char titleText[];     // the game's title
extern const char subtitleText[];  // begins with an ideographic space, one character in
extern const char promptText[];    // the blinking "press Enter"
extern const char cursorText[];    // the menu's star

constexpr int kTitledScenes = 26;  // scenes 0..25 have a menu title; later ones have none

// Menu titles by scene index: list page p, row s shows menuTitles[s + 10 * p].
extern const std::array<const char*, kTitledScenes> menuTitles;
