// CP932 to UTF-8 through the system's own code page 932 tables. Each character is
// converted on its own, so that an invalid byte costs only itself: it becomes U+FFFD
// and the conversion goes on with the next byte, as it does on Linux.
#include <windows.h>

#include <cstring>

#include "platform/cp932.h"

namespace {

constexpr UINT kCodePage = 932;

void AppendUtf8(std::string& out, const wchar_t* wide, int count) {
    char buffer[16];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide, count, buffer, sizeof buffer, nullptr, nullptr);
    if (length > 0) out.append(buffer, length);
}

// Converts the character of length bytes at text; false when it is not valid CP932.
bool AppendCharacter(std::string& out, const char* text, int length) {
    wchar_t wide[2];
    const int count = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, text, length, wide, 2);
    if (count <= 0) return false;
    AppendUtf8(out, wide, count);
    return true;
}

}  // namespace

std::string Cp932ToUtf8(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    const size_t total = std::strlen(text);
    out.reserve(total * 3 / 2);
    for (size_t at = 0; at < total;) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++at;
            continue;
        }
        const bool lead = IsDBCSLeadByteEx(kCodePage, byte) != 0;
        if (lead && at + 1 < total && AppendCharacter(out, text + at, 2)) {
            at += 2;
            continue;
        }
        if (!lead && AppendCharacter(out, text + at, 1)) {
            ++at;
            continue;
        }
        // An invalid or truncated sequence: mark it and skip one byte.
        out.append("\xEF\xBF\xBD");
        ++at;
    }
    return out;
}
