// Resolving a face through fontconfig with lang=ja.
#include "platform/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <array>

namespace {

// Hiragana, katakana, a common kanji and the ideographic full stop: a font that lacks
// any of them cannot show the game's text.
constexpr std::array<FcChar32, 4> kJapaneseProbe = {0x3042, 0x30A2, 0x6F22, 0x3002};

// Without a charset in the pattern the font counts as lacking Japanese; otherwise every one of the
// four probe characters must be present.
bool HasJapaneseGlyphs(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    for (FcChar32 probe : kJapaneseProbe) {
        if (!FcCharSetHasChar(charset, probe)) return false;
    }
    return true;
}

FontFile FileOf(FcPattern* font) {
    FontFile found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        found.reason = "fontconfig matched a font without a file";
        return found;
    }
    // Glyphs are checked only once a file is known, so the reason can name the file that fell
    // short.
    if (!HasJapaneseGlyphs(font)) {
        found.reason = std::string("best match has no Japanese glyphs: ") +
                       reinterpret_cast<const char*>(file);
        return found;
    }
    int index = 0;
    // A pattern without FC_INDEX leaves index at 0, the first face in the file.
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    found.path = reinterpret_cast<const char*>(file);
    found.index = index;
    return found;
}

}  // namespace

// Only fontconfig's single best match is looked at: when it lacks Japanese glyphs, path stays
// empty even if another installed font has them.
FontFile FindJapaneseFont(const std::string& face) {
    FontFile found;
    if (!FcInit()) {
        found.reason = "fontconfig could not start";
        return found;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str()));
    if (pattern == nullptr) {
        found.reason = "fontconfig could not parse the face name";
        return found;
    }
    // lang=ja goes in before substitution, so the config rules and defaults see it; FcFontMatch
    // expects both substitutions done.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr) {
        found.reason = "fontconfig found no font at all";
        return found;
    }
    // FileOf copies the file name into std::string before font, which owns that string, is
    // destroyed.
    found = FileOf(font);
    FcPatternDestroy(font);
    return found;
}
