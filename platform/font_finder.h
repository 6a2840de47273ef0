// Finding a font file for a face name. On Linux (font_finder_posix.cpp) through
// fontconfig, making sure that what it found can draw Japanese: fontconfig always answers
// with some font, and no alias from the game's Windows face leads anywhere useful. On
// Windows (font_finder_windows.cpp) in the system's fonts folder, with the font shipped
// beside the executable where the face is missing.
#pragma once

#include <string>

struct FontFile {
    std::string path;    // empty: no font with Japanese glyphs was found
    int index = 0;       // face index inside a collection file
    std::string reason;  // why path is empty
};

// face is UTF-8.
FontFile FindJapaneseFont(const std::string& face);
