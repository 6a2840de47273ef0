// What a player must see, where a player can see it. On POSIX that is standard output and
// standard error. A Windows program with a window has neither: there the command line's
// answers go to the console the game was started from, when there is one, else into a
// message box, and a part of the game found missing (the pictures, the Japanese font) is
// said in a message box, with what to do, before the game goes on. One file per platform
// (posix/player_text_posix.cpp, windows/player_text_windows.cpp).
#pragma once

#include <string>

// The command line's answer (--help, --version) or complaint (isError). False, with why,
// when it could not be written whole.
bool WriteCommandLineText(const std::string& text, bool isError, std::string& why);

// A part of the game is missing; where says where the game looked. The player is told,
// with this platform's advice, and the log gets the same words. The game goes on.
enum class MissingPart { Pictures, JapaneseFont };
void TellPlayerMissing(MissingPart part, const std::string& where);
