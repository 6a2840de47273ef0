// Resolving a face on Windows: the game's face lives in the system's fonts folder under a
// known file name; where it is missing, as on a Windows without its Japanese fonts or
// under Wine, the IPA Gothic font shipped beside the executable stands in.
#include <shlobj.h>
#include <windows.h>

#include <array>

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

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring FontsFolder() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &folder) == S_OK) path = folder;
    CoTaskMemFree(folder);
    return path;
}

const KnownFace* FindKnownFace(const std::string& face) {
    for (const KnownFace& known : kKnownFaces) {
        if (face == known.face) return &known;
    }
    return nullptr;
}

}  // namespace

// The system's file for the face when it is there, then the shipped font: the kit goes
// down the list when one cannot be opened.
FontSearch SearchJapaneseFonts(const std::string& face) {
    FontSearch search;
    std::string tried;
    if (const KnownFace* known = FindKnownFace(face)) {
        const std::wstring fonts = FontsFolder();
        const std::wstring path = fonts + L"\\" + known->file;
        if (!fonts.empty() && IsFile(path)) {
            search.fonts.push_back(FontFile{WideToUtf8(path), known->index, {}});
        } else {
            tried = fonts.empty() ? "no fonts folder" : "no " + WideToUtf8(path);
        }
    } else {
        tried = "no system font file known for the face";
    }
    const std::wstring fallback = OwnFolder() + L"\\" + kFallbackFile;
    if (IsFile(fallback)) {
        search.fonts.push_back(FontFile{WideToUtf8(fallback), 0, {}});
    } else if (search.fonts.empty()) {
        search.reason = tried + ", and no " + WideToUtf8(fallback);
    }
    return search;
}

FontFile FindJapaneseFont(const std::string& face) {
    FontSearch search = SearchJapaneseFonts(face);
    if (search.fonts.empty()) return FontFile{{}, 0, search.reason};
    return search.fonts.front();
}
