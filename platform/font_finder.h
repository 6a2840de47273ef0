// Finding font files for a face name. On Linux (posix/font_finder_posix.cpp) through
// fontconfig's sorted list, keeping those that can draw Japanese: fontconfig always
// answers with some font, and no alias from the game's Windows face leads anywhere
// useful. On Windows (windows/font_finder_windows.cpp) in the system's fonts folder, with
// the font shipped beside the executable where the face is missing.
#pragma once

#include <string>
#include <vector>

struct FontFile {
    std::string path;    // empty: no font with Japanese glyphs was found
    int index = 0;       // face index inside a collection file
    std::string reason;  // why path is empty
};

// The fonts fontconfig sorts for the face and lang=ja, best first, those with Japanese
// glyphs only; fonts without them are counted. The first may still fail to open (a
// broken file), so the kit goes down the list.
struct FontSearch {
    std::vector<FontFile> fonts;
    int withoutJapanese = 0;  // fonts of the sorted list left out
    std::string reason;       // why fonts is empty
};

// face is UTF-8.
FontSearch SearchJapaneseFonts(const std::string& face);

// The first of them.
FontFile FindJapaneseFont(const std::string& face);
