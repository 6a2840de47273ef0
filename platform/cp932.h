// Game text arrives as Shift-JIS (code page 932) bytes; SDL, SDL_ttf and the file
// system want UTF-8. The conversion happens here and nowhere else: through iconv on
// Linux (posix/cp932_posix.cpp), through the system's code page 932 on Windows
// (windows/cp932_windows.cpp).
#pragma once

#include <string>

// Converts CP932 bytes to UTF-8. Bytes that are not valid CP932 become U+FFFD.
std::string Cp932ToUtf8(const char* text);

// As Cp932ToUtf8, but every control character (TAB included) becomes a plain space, so
// that the text can be drawn without missing-glyph boxes.
std::string Cp932ToDrawableUtf8(const char* text);
