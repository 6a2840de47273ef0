// Checks over the whole catalogue, for every scene that has a script: its page count
// and terminal page, the form of every page and line, and a glyph for every character
// in the font the kit resolves for the game's face. Failures name scene, page and line.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "platform/cp932.h"
#include "platform/font_finder.h"
#include "scenes/script.h"
#include "screens/screens.h"
#include "tests/recording_kit.h"

namespace {

// Pages (pageCount) of every paged scene, 0 to 100; the terminal page is the next one.
constexpr std::array<int, kPagedSceneCount> kPageCounts = {
    6,  44, 13, 15, 23, 13, 5,  12, 4,  8,   // 0-9
    15, 8,  11, 21, 18, 10, 20, 17, 14, 19,  // 10-19
    10, 11, 25, 12, 18, 39, 38, 19, 25, 11,  // 20-29
    12, 17, 23, 14, 24, 9,  14, 14, 13, 16,  // 30-39
    20, 12, 13, 9,  12, 10, 12, 5,  7,  13,  // 40-49
    15, 20, 4,  18, 5,  7,  11, 8,  9,  16,  // 50-59
    19, 18, 11, 15, 13, 18, 7,  20, 7,  9,   // 60-69
    12, 16, 11, 21, 13, 10, 15, 20, 14, 18,  // 70-79
    20, 24, 10, 16, 8,  25, 11, 20, 23, 12,  // 80-89
    17, 16, 18, 11, 12, 15, 24, 12, 9,  17,  // 90-99
    8,                                       // 100
};

constexpr int kMaxLineBytes = 62;
constexpr int kMaxLineChars = 31;

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string Where(int scene, int page, int line) {
    return "scene " + std::to_string(scene) + ", page " + std::to_string(page) + ", line " +
           std::to_string(line);
}

// What is wrong with one line's bytes, or empty.
std::string LineProblem(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int chars = 0;
    int size = 0;
    for (int i = 0; bytes[i] != 0; ++chars) {
        if (IsLeadByte(bytes[i])) {
            if (bytes[i + 1] == 0) return "a lead byte ends the line";
            i += 2;
            continue;
        }
        if (bytes[i] >= 0xA1 && bytes[i] <= 0xDF) return "half-width katakana";
        if ((bytes[i] < 0x20 && bytes[i] != '\t') || bytes[i] == 0x7F) return "control character";
        if (bytes[i] >= 0x80) return "a byte that starts no character";
        i += 1;
    }
    for (size = 0; bytes[size] != 0; ++size) {
    }
    if (size == 0) return "empty line";
    if (size > kMaxLineBytes) return std::to_string(size) + " bytes";
    if (chars > kMaxLineChars) return std::to_string(chars) + " characters";
    return {};
}

// The characters of a line, each as its one or two bytes.
std::vector<std::string> Characters(const char* text) {
    std::vector<std::string> out;
    for (int i = 0; text[i] != 0;) {
        const int length = IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] ? 2 : 1;
        out.emplace_back(text + i, length);
        i += length;
    }
    return out;
}

// What breaks the house rules of the words in one line, or empty: no 。 right before 」,
// and no space (single-byte or ideographic) at either end.
std::string HouseRuleProblem(const char* text) {
    const std::vector<std::string> chars = Characters(text);
    for (size_t i = 1; i < chars.size(); ++i) {
        if (chars[i - 1] == "。" && chars[i] == "」") return "a full stop right before the closing bracket";
    }
    if (chars.empty()) return {};
    for (const std::string& end : {chars.front(), chars.back()}) {
        if (end == " " || end == "　") return "a space at the start or the end";
    }
    return {};
}

// Code points of a UTF-8 string.
std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(point);
        i += length;
    }
    return out;
}

// Every line of the catalogue, with where it stands.
template <typename Visit>
void ForEachLine(Visit visit) {
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        const SceneScript* script = FindSceneScript(scene);
        if (script == nullptr) continue;
        for (int page = 1; page <= script->pageCount; ++page) {
            const ScenePage& p = script->pages[page - 1];
            for (int line = 0; line < kPageLines && !p.isHole; ++line) {
                if (p.lines[line] != nullptr) visit(scene, page, line + 1, p.lines[line]);
            }
        }
    }
    if (const EpilogueScript* epilogue = FindEpilogue()) {
        for (int line = 0; line < kEpilogueLines; ++line) {
            visit(kEpilogueIndex, 0, line + 1, epilogue->lines[line]);
        }
    }
}

TEST(Catalogue, EveryScenesScriptIsPresent) {
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        EXPECT_NE(FindSceneScript(scene), nullptr) << "scene " << scene;
    }
    EXPECT_EQ(FindSceneScript(-1), nullptr);
    EXPECT_EQ(FindSceneScript(kEpilogueIndex), nullptr) << "the epilogue has no pages";
}

TEST(Catalogue, PageCountsAndTerminalPages) {
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        const SceneScript* script = FindSceneScript(scene);
        if (script == nullptr) continue;
        EXPECT_EQ(script->pageCount, kPageCounts[scene]) << "scene " << scene << " pageCount";

        // The last page shows text and stays; the page after it hands over to the next scene.
        for (const int page : {kPageCounts[scene], kPageCounts[scene] + 1}) {
            game = GameState{};
            game.mode = ScreenMode::Scene;
            game.listPage = scene / 10;
            game.selection = scene % 10;
            game.pageNo = page;
            RunSceneScript();
            const bool handedOver = page == kPageCounts[scene] + 1;
            EXPECT_EQ(SceneIndex(game), handedOver ? scene + 1 : scene)
                << "scene " << scene << ", page " << page;
            EXPECT_EQ(game.pageNo, handedOver ? 0 : page) << "scene " << scene << ", page " << page;
        }
    }
}

// The menu title and the stage of each scene that has one; the rest have neither.
struct SceneFrame {
    const char* title;
    const char* actor1 = nullptr;  // the stage's portraits; nullptr: no stage
    const char* actor2 = nullptr;
};

const SceneFrame kFramedScenes[] = {
    {"アルミホイル", "画像/saki_l.png", "画像/huuna.png"},
    {"格差", "画像/saki.png", "画像/huuna.png"},
    {"生活保障", "画像/saki_l.png", "画像/rei.png"},
    {"実施", "画像/saki_l.png", "画像/huuna.png"},
    {"学歴社会", "画像/saki_l.png", "画像/huuna.png"},
    {"眠れない夜"},
    {"見本"},
    {"アウトドアの魅力って"},
    {"誤字脱字"},
    {"生物浄化"},
    {"世界貿易による価格低下"},
    {"サボタージュ（兵卒）"},
    {"自白させる"},
    {"人生の目的"},
    {"抑止力"},
    {"パフェとか頼みづらい"},
    {"ゲーム大会開催"},
    {"やせすぎ"},
    {"資金運用"},
    {"コーヒーメーカー"},
    {"カキ氷"},
    {"ゲーム"},
    {"ダンジョン発見"},
    {"ゲーム展覧館"},
    {"魔術導入"},
    {"増税反対運動（討論形式意見交換）"},
};

TEST(Catalogue, TitlesAndStagesOfEveryScene) {
    constexpr int kFramed = sizeof kFramedScenes / sizeof kFramedScenes[0];
    for (int scene = 0; scene < 100; ++scene) {
        const SceneFrame expected = scene < kFramed ? kFramedScenes[scene] : SceneFrame{""};
        game = GameState{};
        game.listPage = scene / 10;
        game.selection = scene % 10;
        SetMenuTitles(game.listPage);
        EXPECT_EQ(Cp932ToUtf8(game.lines[game.selection + 1]), Cp932ToUtf8(expected.title))
            << "scene " << scene << " title";

        ResetRecordingKit();
        ChangeScreen(ScreenMode::Scene);
        game.pageNo = 1;
        ApplyStagePreset();
        if (expected.actor1 == nullptr) {
            EXPECT_TRUE(recordingKit.calls.empty()) << "scene " << scene << " has no stage";
            continue;
        }
        const std::vector<std::string> loads = {
            recordingKit.calls.at(0).text, recordingKit.calls.at(1).text,
            recordingKit.calls.at(2).text, recordingKit.calls.at(3).text};
        const std::vector<std::string> stage = {"画像/hik_ooubil2f.png", expected.actor1,
                                                expected.actor2, "画像/serihu.png"};
        EXPECT_EQ(loads, stage) << "scene " << scene << " stage";
    }
}

TEST(Catalogue, EveryPageKeepsTheForm) {
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        const SceneScript* script = FindSceneScript(scene);
        if (script == nullptr) continue;
        for (int page = 1; page <= script->pageCount; ++page) {
            const ScenePage& p = script->pages[page - 1];
            if (p.isHole) continue;
            int lines = 0;
            for (int line = 0; line < kPageLines; ++line) {
                const char* text = p.lines[line];
                if (text == nullptr) continue;
                lines += 1;
                EXPECT_EQ(lines, line + 1) << Where(scene, page, line + 1) << ": gap above";
                const std::string problem = LineProblem(text);
                EXPECT_TRUE(problem.empty())
                    << Where(scene, page, line + 1) << ": " << problem << ": " << Cp932ToUtf8(text);
                if (line > 0) {
                    EXPECT_NE(std::string(text).rfind("「", 0), 0u)
                        << Where(scene, page, line + 1)
                        << ": speech opens only on a page's first line: " << Cp932ToUtf8(text);
                }
            }
            const bool emptyPageAllowed = scene == 0 && page == 6;
            EXPECT_EQ(lines == 0, emptyPageAllowed)
                << "scene " << scene << ", page " << page << ": " << lines << " lines";
        }
    }
}

TEST(Catalogue, EveryLineKeepsTheHouseRules) {
    // A table of lines that must be refused, so the rule itself is known to bite.
    for (const char* bad : {"「却下です。」", "　ルサリオ", "以上です ", "「はい」　"}) {
        EXPECT_NE(HouseRuleProblem(bad), "") << Cp932ToUtf8(bad);
    }
    for (const char* good : {"「却下です」", "ATM 2台", "「以上です」と言った。"}) {
        EXPECT_EQ(HouseRuleProblem(good), "") << Cp932ToUtf8(good);
    }
    ForEachLine([](int scene, int page, int line, const char* text) {
        const std::string problem = HouseRuleProblem(text);
        EXPECT_TRUE(problem.empty())
            << Where(scene, page, line) << ": " << problem << ": " << Cp932ToUtf8(text);
    });
}

// Every page number of a written scene holds a page of its own: a key press that turns a
// page always shows one, including the two page numbers that once stood empty.
TEST(Catalogue, NoPageNumberIsAHole) {
    for (int scene = 0; scene < kPagedSceneCount; ++scene) {
        const SceneScript* script = FindSceneScript(scene);
        if (script == nullptr) continue;
        for (int page = 1; page <= script->pageCount; ++page) {
            EXPECT_FALSE(script->pages[page - 1].isHole) << "scene " << scene << ", page " << page;
        }
    }
    struct FormerHole {
        int scene, page;
    };
    for (const FormerHole hole : {FormerHole{31, 10}, FormerHole{58, 6}}) {
        game = GameState{};
        game.mode = ScreenMode::Scene;
        game.listPage = hole.scene / 10;
        game.selection = hole.scene % 10;
        game.pageNo = hole.page;
        game.lines.fill(kEmptyText);
        RunSceneScript();
        EXPECT_NE(game.lines[0], nullptr) << "scene " << hole.scene << ", page " << hole.page;
        EXPECT_STRNE(game.lines[0], "") << "scene " << hole.scene << ", page " << hole.page;
    }
}

TEST(Catalogue, EpilogueKeepsTheForm) {
    const EpilogueScript* epilogue = FindEpilogue();
    ASSERT_NE(epilogue, nullptr) << "the epilogue is missing";
    for (int line = 0; line < kEpilogueLines; ++line) {
        ASSERT_NE(epilogue->lines[line], nullptr) << "epilogue line " << line + 1;
        EXPECT_EQ(LineProblem(epilogue->lines[line]), "") << "epilogue line " << line + 1;
        EXPECT_LE(Characters(epilogue->lines[line]).size(), 25u)
            << "epilogue line " << line + 1 << ": " << Cp932ToUtf8(epilogue->lines[line]);
    }
}

// The program tests draw one line of the longest the collection has, the first line of
// scene 87's page 10: 31 characters, every one double-byte. No line is longer, and in
// the game's face at the size the scenes use none is wider, so that line drawn whole
// shows that every line fits between the box's left margin and the window's edge.
TEST(Catalogue, LongestLineIsSceneEightySevensAndFits) {
    constexpr int kLongestScene = 87, kLongestPage = 10;
    constexpr int kTextX = 30, kWindowWidth = 640, kSceneFontSize = 18;
    const SceneScript* script = FindSceneScript(kLongestScene);
    ASSERT_NE(script, nullptr);
    ASSERT_GE(script->pageCount, kLongestPage);
    const char* longest = script->pages[kLongestPage - 1].lines[0];
    ASSERT_NE(longest, nullptr);
    const std::vector<std::string> chars = Characters(longest);
    EXPECT_EQ(chars.size(), 31u) << Cp932ToUtf8(longest);
    for (const std::string& c : chars) EXPECT_EQ(c.size(), 2u) << "single-byte: " << c;

    ForEachLine([&](int scene, int page, int line, const char* text) {
        EXPECT_LE(Characters(text).size(), chars.size())
            << Where(scene, page, line) << " is longer: " << Cp932ToUtf8(text);
    });

    const FontFile file = FindJapaneseFont(u8"ＭＳ ゴシック");
    ASSERT_FALSE(file.path.empty()) << file.reason;
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), kSceneFontSize, file.index);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int width = 0, height = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, Cp932ToUtf8(longest).c_str(), &width, &height), 0);
    EXPECT_LE(kTextX + width, kWindowWidth) << width << " pixels wide";
    EXPECT_GT(width, 0);
    ForEachLine([&](int scene, int page, int line, const char* text) {
        int other = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, Cp932ToUtf8(text).c_str(), &other, &height), 0);
        EXPECT_LE(other, width) << Where(scene, page, line) << " is wider: " << Cp932ToUtf8(text);
    });
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(Catalogue, EveryCharacterHasAGlyphInTheGameFont) {
    const FontFile file = FindJapaneseFont(u8"ＭＳ ゴシック");
    ASSERT_FALSE(file.path.empty()) << file.reason;
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), 18, file.index);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int checked = 0;
    ForEachLine([&](int scene, int page, int line, const char* text) {
        for (char32_t point : CodePoints(Cp932ToUtf8(text))) {
            if (point == U'\t') continue;  // drawn as blank space by the kit
            checked += 1;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, point))
                << Where(scene, page, line) << ": U+" << std::hex << static_cast<int>(point)
                << " has no glyph in " << file.path;
        }
    });
    EXPECT_GT(checked, 0);
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
