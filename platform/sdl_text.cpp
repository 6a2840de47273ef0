// The kit's text: fonts found by fontconfig and opened with SDL2_ttf, and lines rendered
// once into textures and kept while they are drawn again. A line is found again by the
// text's address and checked against its bytes, so a changed text is never stale.
// Drawing renders a line new to the kit at once and records it; the frame draws it
// when it is presented.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"
#include "platform/font_finder.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/kit_log.h"
#include "platform/player_text.h"
#include "platform/sdl_kit.h"

namespace {

constexpr char kDefaultFace[] = "ＭＳ ゴシック";
constexpr int kDefaultFontSize = 16;      // pixels
constexpr int kDefaultFontThickness = 6;  // weight 600
constexpr int kBoldFromThickness = 6;     // weight 600 and above is drawn bold
constexpr size_t kTextCacheSize = 96;     // rendered lines kept

// Hiragana, katakana, a common kanji and the ideographic full stop: a font must draw them.
constexpr char32_t kProbeCharacters[] = {U'あ', U'ア', U'漢', U'。'};
constexpr char kProbeText[] = u8"あア漢。";

struct Font {
    TTF_Font* ttf = nullptr;
    std::string file;
};

struct CachedText {
    const char* address = nullptr;
    std::string bytes;
    int font = 0;
    uint32_t colour = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUse = 0;
};

struct Texts {
    std::vector<Font> fonts;  // handle h is fonts[h - 1]
    int defaultFont = -1;
    bool toldPlayer = false;  // that text will not show: said once a run
    std::vector<CachedText> cache;
    uint64_t uses = 0;
};

Texts texts;

TTF_Font* FontOf(int handle) {
    if (handle < 1 || handle > static_cast<int>(texts.fonts.size())) return nullptr;
    return texts.fonts[handle - 1].ttf;
}

CachedText* FindCachedText(const char* address, std::string_view bytes, int font, uint32_t colour) {
    for (CachedText& cached : texts.cache) {
        if (cached.address == address && cached.font == font && cached.colour == colour &&
            cached.bytes == bytes) {
            return &cached;
        }
    }
    return nullptr;
}

CachedText& FreeTextSlot() {
    if (texts.cache.size() < kTextCacheSize) return texts.cache.emplace_back();
    CachedText* oldest = &texts.cache.front();
    for (CachedText& cached : texts.cache) {
        if (cached.lastUse < oldest->lastUse) oldest = &cached;
    }
    SDL_DestroyTexture(oldest->texture);
    *oldest = CachedText{};
    return *oldest;
}

// bytes is NUL-terminated.
CachedText* RenderText(const char* address, const char* bytes, int font, uint32_t colour) {
    const std::string utf8 = Cp932ToDrawableUtf8(bytes);
    const SDL_Color sdlColour{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                              static_cast<Uint8>(colour), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Solid(FontOf(font), utf8.c_str(), sdlColour);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(KitRenderer(), surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    CachedText& slot = FreeTextSlot();
    slot = CachedText{address, bytes, font, colour, texture, width, height, 0};
    return &slot;
}

// The rendered line, made now when the kit does not hold it.
CachedText* LineFor(const char* address, const char* bytes, int font, uint32_t colour) {
    CachedText* cached = FindCachedText(address, bytes, font, colour);
    if (cached == nullptr) cached = RenderText(address, bytes, font, colour);
    if (cached != nullptr) cached->lastUse = ++texts.uses;
    return cached;
}

int DrawText(int x, int y, uint32_t colour, int font, const char* text) {
    if (!KitRunning() || FontOf(font) == nullptr) return -1;
    if (text == nullptr || text[0] == '\0') return 0;
    if (LineFor(text, text, font, colour) == nullptr) return -1;
    DrawOp op;
    op.kind = DrawKind::Text;
    op.x = x;
    op.y = y;
    op.handle = font;
    op.colour = colour;
    op.blend = CurrentBlend();
    op.text = text;
    RecordDraw(op, text);
    return 0;
}

// Without a font every text of the game is invisible; the player hears of it once.
void TellPlayerNoText(const std::string& why) {
    if (texts.toldPlayer) return;
    texts.toldPlayer = true;
    TellPlayer("%s, so the game's text will not show", why.c_str());
}

// Opens the file and checks that it draws the probe text; nullptr, with why, when not.
// fontconfig's cache can vouch for a file that has since been cut short.
TTF_Font* OpenDrawingFont(const FontFile& file, int size, std::string& why) {
    TTF_Font* ttf = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (ttf == nullptr) {
        why = std::string("cannot be opened: ") + TTF_GetError();
        return nullptr;
    }
    for (const char32_t point : kProbeCharacters) {
        if (TTF_GlyphIsProvided32(ttf, point) == 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
            why = std::string("has no glyph for ") + code;
            TTF_CloseFont(ttf);
            return nullptr;
        }
    }
    SDL_Surface* probe = TTF_RenderUTF8_Solid(ttf, kProbeText, SDL_Color{255, 255, 255, 255});
    bool lit = false;
    for (int y = 0; probe != nullptr && y < probe->h && !lit; ++y) {
        const auto* row = static_cast<const Uint8*>(probe->pixels) + y * probe->pitch;
        for (int x = 0; x < probe->w && !lit; ++x) lit = row[x] != 0;
    }
    if (!lit)
        why = std::string("cannot draw its glyphs: ") +
              (probe == nullptr ? TTF_GetError() : "they come out blank");
    SDL_FreeSurface(probe);
    if (lit) return ttf;
    TTF_CloseFont(ttf);
    return nullptr;
}

int OpenFont(const std::string& face, int size, int thickness, int fontType) {
    const FontSearch search = SearchJapaneseFonts(face);
    if (search.fonts.empty()) {
        KitLog("font \"%s\" %d px: no font with Japanese glyphs: %s", face.c_str(), size,
               search.reason.c_str());
        if (!texts.toldPlayer) TellPlayerMissing(MissingPart::JapaneseFont, search.reason);
        texts.toldPlayer = true;
        return -1;
    }
    TTF_Font* ttf = nullptr;
    const FontFile* chosen = nullptr;
    for (const FontFile& file : search.fonts) {
        std::string why;
        ttf = OpenDrawingFont(file, size, why);
        if (ttf != nullptr) {
            chosen = &file;
            break;
        }
        KitLog("font \"%s\" %d px: skipping %s (index %d): it %s", face.c_str(), size,
               file.path.c_str(), file.index, why.c_str());
    }
    if (ttf == nullptr) {
        KitLog("font \"%s\" %d px: none of the %zu Japanese fonts can draw", face.c_str(), size,
               search.fonts.size());
        TellPlayerNoText("no Japanese font can be opened (" + search.fonts.front().path +
                         " was the first tried; see Log.txt)");
        return -1;
    }
    if (thickness >= kBoldFromThickness) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    if (fontType == 0) TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
    texts.fonts.push_back(Font{ttf, chosen->path});
    KitLog("font \"%s\" %d px%s: %s (index %d)", face.c_str(), size,
           thickness >= kBoldFromThickness ? " bold" : "", chosen->path.c_str(), chosen->index);
    return static_cast<int>(texts.fonts.size());
}

}  // namespace

void OpenDefaultFont() {
    texts.defaultFont = OpenFont(kDefaultFace, kDefaultFontSize, kDefaultFontThickness, 0);
}

void DrawTextNow(const DrawOp& op, const char* bytes) {
    if (FontOf(op.handle) == nullptr) return;
    const CachedText* line = LineFor(op.text, bytes, op.handle, op.colour);
    if (line == nullptr) return;
    const SDL_Rect where{op.x, op.y, line->width, line->height};
    SDL_RenderCopy(KitRenderer(), line->texture, nullptr, &where);
}

void ReleaseText() {
    for (CachedText& text : texts.cache) SDL_DestroyTexture(text.texture);
    for (Font& font : texts.fonts) TTF_CloseFont(font.ttf);
    texts = Texts{};
}

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int /*charSet*/,
                       int /*edgeSize*/, int /*italic*/, int /*reserved*/, int /*handle*/) {
    if (!KitRunning() || face == nullptr) return -1;
    return OpenFont(Cp932ToUtf8(face), size, thickness, fontType);
}

uint32_t PackColour(int r, int g, int b) {
    return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           static_cast<uint32_t>(b & 0xFF);
}

int DrawPlainText(int x, int y, const char* text, uint32_t colour, uint32_t /*edgeColour*/) {
    return DrawText(x, y, colour, texts.defaultFont, text);
}

int DrawTextWithFont(int x, int y, uint32_t colour, int font, const char* text) {
    return DrawText(x, y, colour, font, text);
}

// ---- For the kit's own tests and benchmarks ----

std::string KitFontFile(int font) {
    if (FontOf(font) == nullptr) return {};
    return texts.fonts[font - 1].file;
}

TTF_Font* KitTtfFont(int font) {
    return FontOf(font);
}

size_t KitCachedTextCount() {
    return texts.cache.size();
}
