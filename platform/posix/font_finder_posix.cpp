// Going through fontconfig's sorted list for a face with lang=ja.
#include "platform/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <string>
#include <utility>

namespace {

// Hiragana, katakana, a common kanji and the ideographic full stop: a font that lacks
// any of them cannot show the game's text.
constexpr std::array<FcChar32, 4> kJapaneseProbe = {0x3042, 0x30A2, 0x6F22, 0x3002};

bool HasJapaneseGlyphs(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    for (FcChar32 probe : kJapaneseProbe) {
        if (!FcCharSetHasChar(charset, probe)) return false;
    }
    return true;
}

// The font's file when it has Japanese glyphs; an empty path otherwise.
FontFile FileOf(FcPattern* font) {
    FontFile found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr ||
        !HasJapaneseGlyphs(font)) {
        return found;
    }
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    found.path = reinterpret_cast<const char*>(file);
    found.index = index;
    return found;
}

}  // namespace

FontSearch SearchJapaneseFonts(const std::string& face) {
    FontSearch search;
    if (!FcInit()) {
        search.reason = "fontconfig could not start";
        return search;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str()));
    if (pattern == nullptr) {
        search.reason = "fontconfig could not parse the face name";
        return search;
    }
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Untrimmed: trimming would drop every Japanese font after the first, which adds no
    // characters, and the first may be the broken one.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (sorted == nullptr || sorted->nfont == 0) {
        if (sorted != nullptr) FcFontSetDestroy(sorted);
        search.reason = "fontconfig found no font at all";
        return search;
    }
    for (int i = 0; i < sorted->nfont; ++i) {
        FontFile file = FileOf(sorted->fonts[i]);
        if (file.path.empty()) {
            search.withoutJapanese += 1;
        } else {
            search.fonts.push_back(std::move(file));
        }
    }
    FcFontSetDestroy(sorted);
    if (search.fonts.empty()) {
        search.reason = "none of the " + std::to_string(search.withoutJapanese) +
                        " fonts fontconfig knows has Japanese glyphs";
    }
    return search;
}

FontFile FindJapaneseFont(const std::string& face) {
    FontSearch search = SearchJapaneseFonts(face);
    if (search.fonts.empty()) return FontFile{{}, 0, search.reason};
    return search.fonts.front();
}
