// Where the game runs and where its log goes, on Windows. The pictures are always read
// from the "画像" folder beside the executable, whatever the working folder holds, so
// the kit makes the executable's folder the working folder; the log stays in the folder
// the game was started in when Log.txt may be written there, else, as for a copy
// installed under Program Files, it goes to %LOCALAPPDATA%\milfarne.
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include "platform/run_folders.h"
#include "platform/windows/win32_helpers.h"

namespace {

constexpr wchar_t kPictureFolder[] = L"画像";
constexpr wchar_t kGameName[] = L"milfarne";
constexpr wchar_t kLogName[] = L"Log.txt";

std::wstring startFolder;  // the working folder the game was started in

std::wstring CurrentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return {};
    std::wstring folder(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, folder.data());
    folder.resize(written < length ? written : 0);
    return folder;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// True when Log.txt in the folder can be opened for writing; it is made empty when it
// was not there, and rewritten by the log right after.
bool MayWriteLog(const std::wstring& folder) {
    if (folder.empty()) return false;
    const std::wstring path = folder + L"\\" + kLogName;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

WorkingFolder EnterDataFolder(const std::string& exe, const std::string& dataFromExe) {
    startFolder = CurrentFolder();
    if (exe.empty()) {
        return {false, "no own path, so the pictures are looked for here", IsFolder(kPictureFolder)};
    }
    std::wstring data = Utf8ToWide(exe);
    const size_t slash = data.find_last_of(L"\\/");
    data = (slash == std::wstring::npos ? std::wstring(L".") : data.substr(0, slash)) + L"\\" +
           Utf8ToWide(dataFromExe);
    if (!SetCurrentDirectoryW(data.c_str())) {
        return {false,
                WideToUtf8(data) + ": " + SystemMessage(GetLastError()) +
                    "; the pictures are looked for in the working folder",
                IsFolder(kPictureFolder)};
    }
    const std::wstring here = CurrentFolder();
    if (!IsFolder(kPictureFolder)) {
        return {true, "no pictures beside the executable, in " + WideToUtf8(here), false};
    }
    return {true, "pictures beside the executable, in " + WideToUtf8(here) + ", now the working folder",
            true};
}

const char* FilesReadAndWritten() {
    return R"(Files read:
  画像\*.png      the pictures, in the folder 画像 beside milfarne.exe,
                 whatever folder the game is started from
  ipag.ttf       the Japanese font beside milfarne.exe, used where Windows
                 has no MS Gothic
Files written:
  Log.txt        what the game did at its start: in the folder the game was
                 started from, when it may write there, else in
                 %LOCALAPPDATA%\milfarne\
)";
}

std::string OwnExecutable() {
    return WideToUtf8(OwnPath());
}

namespace {

// A folder held by a descriptor over its directory handle, as the kit holds folders on
// Linux; sdl_kit.cpp closes it with close().
HeldFolder Hold(const std::wstring& folder, std::string& reason) {
    HANDLE handle = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = WideToUtf8(folder) + ": " + SystemMessage(GetLastError());
        return {};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd < 0) {
        CloseHandle(handle);
        reason = WideToUtf8(folder) + ": no descriptor for it";
        return {};
    }
    return {fd, WideToUtf8(folder)};
}

}  // namespace

HeldFolder OpenStateFolder(std::string& reason) {
    PWSTR local = nullptr;
    std::wstring folder;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local) == S_OK) {
        folder = local;
    }
    CoTaskMemFree(local);
    if (folder.empty()) {
        reason = "no local application data folder";
        return {};
    }
    folder += L"\\";
    folder += kGameName;
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        reason = WideToUtf8(folder) + ": " + SystemMessage(GetLastError());
        return {};
    }
    if (!IsFolder(folder)) {
        reason = WideToUtf8(folder) + ": not a folder";
        return {};
    }
    return Hold(folder, reason);
}

HeldFolder OpenLogFolder(const WorkingFolder& /*working*/, std::string& reason) {
    if (MayWriteLog(startFolder)) return Hold(startFolder, reason);
    return OpenStateFolder(reason);
}
