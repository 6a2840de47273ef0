// Writing the kit's log on Windows. As on Linux, it is written only when Log.txt is a
// plain file on a disk: a folder, a device or a link in its place is left alone, and so
// is a folder that cannot be written. Nothing fails because of it.
#include <windows.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "platform/kit_log.h"
#include "platform/win32_helpers.h"

namespace {

constexpr char kLogName[] = "Log.txt";

HANDLE logFile = INVALID_HANDLE_VALUE;
std::chrono::steady_clock::time_point logStart;

// A link is opened as itself, never followed, and then refused; another copy appending
// to the same log is let in.
HANDLE OpenRegularFile(const std::string& path, LogStart start) {
    const DWORD access = start == LogStart::Append ? FILE_APPEND_DATA : GENERIC_WRITE;
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain = GetFileType(file) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(file, &info) &&
                       (info.dwFileAttributes &
                        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    if (!plain || (start == LogStart::Rewrite && !SetEndOfFile(file))) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

}  // namespace

void OpenKitLog(LogStart start, const std::string& folder) {
    CloseKitLog();
    logFile = OpenRegularFile(folder + "\\" + kLogName, start);
    logStart = std::chrono::steady_clock::now();
}

void CloseKitLog() {
    if (logFile != INVALID_HANDLE_VALUE) CloseHandle(logFile);
    logFile = INVALID_HANDLE_VALUE;
}

void KitLog(const char* format, ...) {
    if (logFile == INVALID_HANDLE_VALUE) return;
    char line[1024];
    const auto elapsed = std::chrono::steady_clock::now() - logStart;
    const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    int length = std::snprintf(line, sizeof line, "%6ld.%03ld: ", ms / 1000, ms % 1000);
    va_list args;
    va_start(args, format);
    const int body = std::vsnprintf(line + length, sizeof line - length - 1, format, args);
    va_end(args);
    if (body > 0) length += body;
    if (length > static_cast<int>(sizeof line) - 2) length = sizeof line - 2;
    line[length++] = '\n';
    DWORD written = 0;
    if (!WriteFile(logFile, line, static_cast<DWORD>(length), &written, nullptr)) {
        CloseKitLog();  // a log that cannot be written is dropped, not retried every line
    }
}

void TellPlayer(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "milfarne: %s\n", text);
}
