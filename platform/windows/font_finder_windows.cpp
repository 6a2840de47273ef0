// Resolving a face on Windows: the game's face lives in the system's fonts folder under a
// known file name; where it is missing, as on a Windows without its Japanese fonts or
// under Wine, the IPA Gothic font shipped beside the executable stands in. After those,
// so that a copy that lost its own font still shows text, the Japanese faces every
// Windows 10 and 11 has (Yu Gothic, Meiryo), then all of these in the user's own fonts
// folder, where fonts installed for one user go.
#include <shlobj.h>
#include <windows.h>

#include <array>
#include <string>
#include <utility>

#include "platform/font_finder.h"
#include "platform/windows/win32_helpers.h"

namespace {

struct KnownFace {
    const char* face;     // UTF-8
    const wchar_t* file;  // in the system's fonts folder
    int index;            // face index inside the collection
};

constexpr std::array<KnownFace, 2> kKnownFaces = {{
    {u8"ＭＳ ゴシック", L"msgothic.ttc", 0},
    {"MS Gothic", L"msgothic.ttc", 0},
}};

constexpr wchar_t kFallbackFile[] = L"ipag.ttf";

// Japanese faces that come with Windows 10 and 11: file and face index.
constexpr std::array<std::pair<const wchar_t*, int>, 3> kSystemJapaneseFiles = {{
    {L"YuGothM.ttc", 0},
    {L"YuGothR.ttc", 0},
    {L"meiryo.ttc", 0},
}};

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SHGetKnownFolderPath(id, 0, nullptr, &folder) == S_OK) path = folder;
    CoTaskMemFree(folder);
    return path;
}

std::wstring FontsFolder() {
    return KnownFolder(FOLDERID_Fonts);
}

// Where fonts installed for this user alone go.
std::wstring UserFontsFolder() {
    const std::wstring local = KnownFolder(FOLDERID_LocalAppData);
    return local.empty() ? local : local + L"\\Microsoft\\Windows\\Fonts";
}

// Adds folder\\file to the search when it is there, else notes it among the places tried.
void TryFile(FontSearch& search, std::string& tried, const std::wstring& folder,
             const wchar_t* file, int index) {
    if (folder.empty()) return;
    const std::wstring path = folder + L"\\" + file;
    if (IsFile(path)) {
        search.fonts.push_back(FontFile{WideToUtf8(path), index, {}});
    } else {
        tried += (tried.empty() ? "no " : ", no ") + WideToUtf8(path);
    }
}

const KnownFace* FindKnownFace(const std::string& face) {
    for (const KnownFace& known : kKnownFaces) {
        if (face == known.face) return &known;
    }
    return nullptr;
}

}  // namespace

// The system's file for the face when it is there, then the shipped font, then the other
// Japanese faces of Windows, then the same files in the user's own fonts folder: the kit
// goes down the list when one cannot be opened.
FontSearch SearchJapaneseFonts(const std::string& face) {
    FontSearch search;
    std::string tried;
    const KnownFace* known = FindKnownFace(face);
    const std::wstring fonts = FontsFolder();
    if (fonts.empty()) tried = "no fonts folder";
    if (known != nullptr) {
        TryFile(search, tried, fonts, known->file, known->index);
    } else {
        tried += (tried.empty() ? "" : ", ") + std::string("no system font file known for the face");
    }
    TryFile(search, tried, OwnFolder(), kFallbackFile, 0);
    for (const auto& [file, index] : kSystemJapaneseFiles) TryFile(search, tried, fonts, file, index);
    const std::wstring userFonts = UserFontsFolder();
    if (known != nullptr) TryFile(search, tried, userFonts, known->file, known->index);
    TryFile(search, tried, userFonts, kFallbackFile, 0);
    for (const auto& [file, index] : kSystemJapaneseFiles) TryFile(search, tried, userFonts, file, index);
    if (search.fonts.empty()) search.reason = tried;
    return search;
}

FontFile FindJapaneseFont(const std::string& face) {
    FontSearch search = SearchJapaneseFonts(face);
    if (search.fonts.empty()) return FontFile{{}, 0, search.reason};
    return search.fonts.front();
}
