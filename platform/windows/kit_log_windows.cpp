// Writing the kit's log on Windows. As on Linux, it is written only when Log.txt is a
// plain file on a disk: a folder, a device or a link in its place is left alone, and so
// is a folder that cannot be written. Nothing fails because of it.
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/kit_log.h"
#include "platform/windows/win32_helpers.h"

namespace {

constexpr char kLogName[] = "Log.txt";

HANDLE logFile = INVALID_HANDLE_VALUE;
std::chrono::steady_clock::time_point logStart;

// A link is opened as itself, never followed, and then refused; another copy appending
// to the same log is let in.
HANDLE OpenRegularFile(const std::wstring& path, LogStart start, std::string& reason) {
    const DWORD access = start == LogStart::Append ? FILE_APPEND_DATA : GENERIC_WRITE;
    HANDLE file = CreateFileW(path.c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = SystemMessage(GetLastError());
        return file;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain = GetFileType(file) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(file, &info) &&
                       (info.dwFileAttributes &
                        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    if (!plain) reason = "not a regular file";
    if (plain && start == LogStart::Rewrite && !SetEndOfFile(file)) {
        reason = SystemMessage(GetLastError());
    }
    if (!reason.empty()) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// The path of the folder a descriptor holds (see run_folders_windows.cpp).
std::wstring FolderOf(int folderFd) {
    const auto folder = reinterpret_cast<HANDLE>(_get_osfhandle(folderFd));
    if (folder == INVALID_HANDLE_VALUE) return {};
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleW(folder, path, MAX_PATH * 4, 0);
    if (length == 0 || length >= MAX_PATH * 4) return {};
    return std::wstring(path, length);
}

std::string OpenIn(const std::wstring& folder, LogStart start) {
    CloseKitLog();
    std::string reason;
    logStart = std::chrono::steady_clock::now();
    if (folder.empty()) return "the folder cannot be named";
    logFile = OpenRegularFile(folder + L"\\" + Utf8ToWide(kLogName), start, reason);
    return reason;
}

}  // namespace

std::string OpenKitLog(LogStart start) {
    return OpenIn(L".", start);
}

std::string OpenKitLogIn(LogStart start, int folderFd) {
    return OpenIn(FolderOf(folderFd), start);
}

void CloseKitLog() {
    if (logFile != INVALID_HANDLE_VALUE) CloseHandle(logFile);
    logFile = INVALID_HANDLE_VALUE;
}

void KitLog(const char* format, ...) {
    if (logFile == INVALID_HANDLE_VALUE) return;
    char line[kKitLogLineSize];
    va_list args;
    va_start(args, format);
    const int length = FormatKitLogLine(line, logStart, format, args);
    va_end(args);
    DWORD written = 0;
    if (!WriteFile(logFile, line, static_cast<DWORD>(length), &written, nullptr)) {
        // A log that cannot be written is dropped, not retried every line.
        TellPlayer("the log stopped: %s", SystemMessage(GetLastError()).c_str());
        CloseKitLog();
    }
}

void LogFromSignalHandler(const char* text) {
    if (logFile == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(logFile, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}
