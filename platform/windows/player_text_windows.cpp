// On Windows a program with a window has no standard streams of its own. The command
// line's text goes to what the game's standard output or error was redirected to, else to
// the console of the program that started it (cmd.exe, PowerShell), else into a message
// box. A missing part of the game is said in a message box, with what to do; the game
// then goes on.
#include <windows.h>

#include "platform/kit_log.h"
#include "platform/player_text.h"
#include "platform/windows/win32_helpers.h"

namespace {

constexpr wchar_t kTitle[] = L"ミルファーネ (Milfarne)";

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The handle for the stream: redirected, or the parent's console.
HANDLE StreamHandle(bool isError) {
    HANDLE handle = GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (Usable(handle)) return handle;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

bool WriteAll(HANDLE handle, const std::string& text, std::string& why) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Utf8ToWide(text);
        DWORD written = 0;
        if (WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                          nullptr) &&
            written == wide.size()) {
            return true;
        }
    } else {
        DWORD written = 0;
        if (WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size()) {
            return true;
        }
    }
    why = SystemMessage(GetLastError());
    return false;
}

std::string MissingPartMessage(MissingPart part, const std::string& where) {
    const char* what = part == MissingPart::Pictures
                           ? "The game's pictures are missing, so its screens stay dark."
                           : "No Japanese font was found, so the game's text will not show.";
    return std::string(what) + "\n\nLooked for: " + where +
           "\n\nUnpack the whole folder of the zip (milfarne.exe, ipag.ttf and the folder "
           "画像 side by side) and start milfarne.exe from there. The game goes on now.";
}

}  // namespace

bool WriteCommandLineText(const std::string& text, bool isError, std::string& why) {
    HANDLE handle = StreamHandle(isError);
    if (Usable(handle)) return WriteAll(handle, text, why);
    MessageBoxW(nullptr, Utf8ToWide(text).c_str(), kTitle,
                MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
    return true;
}

void TellPlayerMissing(MissingPart part, const std::string& where) {
    const std::string message = MissingPartMessage(part, where);
    std::string oneLine = message;
    for (char& c : oneLine) {
        if (c == '\n') c = ' ';
    }
    KitLog("%s", oneLine.c_str());
    TellPlayer("%s", oneLine.c_str());
    MessageBoxW(nullptr, Utf8ToWide(message).c_str(), kTitle, MB_OK | MB_ICONWARNING);
}
