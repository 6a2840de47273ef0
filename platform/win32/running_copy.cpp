// On Windows the game's window has a class of its own, registered before SDL opens its
// video, so that a second copy finds the running copy's window by that class (only on
// this user's desktop), restores it if it was minimised and brings it to the front: a
// copy the player has just started may take the foreground.
#include "platform/running_copy.h"

#include <SDL.h>
#include <windows.h>

namespace {

constexpr char kWindowClass[] = "milfarne";
constexpr wchar_t kWideWindowClass[] = L"milfarne";

}  // namespace

void NameWindowClass() {
    SDL_RegisterApp(kWindowClass, 0, GetModuleHandleW(nullptr));
}

bool BringRunningCopyForward(std::string& what) {
    HWND window = FindWindowW(kWideWindowClass, nullptr);
    if (window == nullptr) {
        what = "its window was not found";
        return false;
    }
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    // Windows lets a process just started by the player take the foreground; sharing the
    // running copy's input state for a moment lets that pass on to its window.
    const DWORD theirs = GetWindowThreadProcessId(window, nullptr);
    const DWORD ours = GetCurrentThreadId();
    const bool attached = theirs != 0 && AttachThreadInput(ours, theirs, TRUE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(window);
    if (attached) AttachThreadInput(ours, theirs, FALSE);
    what = "its window is brought to the front";
    return true;
}
