// What a Windows player sees of the game's windows, under Wine.
//     window_probe box [SECONDS]   waits up to SECONDS (120 unless given) for a dialog
//         window titled as the game's message boxes are, prints its text (the static
//         control a message box keeps it in) as UTF-8 on one line, presses its OK button
//         and waits until the box is gone; exit 0 when a box was read, 1 when none came
//     window_probe foreground      prints the class of the foreground window, the one the
//         system gives the keyboard to
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kTitle[] = L"ミルファーネ (Milfarne)";
constexpr int kMessageText = 0xFFFF;  // the static control that holds a message box's text

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

int ReadBox(int seconds) {
    for (int tries = 0; tries < seconds * 10; ++tries) {
        HWND box = FindWindowW(kDialogClass, kTitle);
        if (box != nullptr) {
            wchar_t text[4096] = {};
            GetDlgItemTextW(box, kMessageText, text, static_cast<int>(std::size(text)));
            std::string line = Utf8(text);
            for (char& c : line) {
                if (c == '\r' || c == '\n') c = ' ';
            }
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            for (int wait = 0; wait < 100 && IsWindow(box); ++wait) Sleep(100);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}

int PrintForeground() {
    wchar_t name[256] = {};
    HWND foreground = GetForegroundWindow();
    if (foreground == nullptr || GetClassNameW(foreground, name, 256) == 0) {
        std::printf("(none)\n");
        return 1;
    }
    std::printf("%s\n", Utf8(name).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "box") return ReadBox(argc > 2 ? std::atoi(argv[2]) : 120);
    if (mode == "foreground") return PrintForeground();
    std::fprintf(stderr, "usage: window_probe box [SECONDS] | foreground\n");
    return 2;
}
