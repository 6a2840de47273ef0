// Text and folder helpers of the Windows kit.
#include "platform/windows/win32_helpers.h"

#include <vector>

// Two passes of MultiByteToWideChar: the first, given no buffer, returns how many UTF-16 units are
// needed, and the second fills a string of exactly that size. Lengths are passed explicitly, so no
// terminating null is counted. An empty input or a measured length of zero gives an empty string.
std::wstring Utf8ToWide(const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// The same measure-then-fill in two passes as Utf8ToWide, from UTF-16 back to UTF-8.
std::string WideToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                        length, nullptr, nullptr);
    return utf8;
}

std::wstring OwnPath() {
    // Paths longer than MAX_PATH are possible; grow until the whole path fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the name was cut short, so only a shorter result
        // is whole.
        if (length < path.size()) return std::wstring(path.data(), length);
        // Starting from 260 units, seven doublings reach 33280, which is past 32768, so the loop
        // always ends and gives up with an empty path.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::wstring OwnFolder() {
    const std::wstring path = OwnPath();
    // Either separator counts: C:\Games\milfarne.exe gives C:\Games, and a path with no separator,
    // or an empty one, gives an empty folder.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::string SystemMessage(DWORD error) {
    wchar_t text[256];
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), text, 256, nullptr);
    // When FormatMessageW fails, it returns 0, which leaves the message empty and leads to the
    // numbered fallback below.
    std::string message = WideToUtf8(std::wstring(text, length));
    // Strips the system text's trailing CR, LF, spaces and full stops, so that the message can be
    // followed by more text on the same line.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}
