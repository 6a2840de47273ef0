// Writing the kit's log.
#include "platform/kit_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr char kLogPath[] = "Log.txt";

int logFd = -1;
std::chrono::steady_clock::time_point logStart;

}  // namespace

void OpenKitLog() {
    CloseKitLog();
    // No symlink is followed: the log never overwrites a file elsewhere.
    logFd = open(kLogPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    logStart = std::chrono::steady_clock::now();
}

void CloseKitLog() {
    if (logFd >= 0) close(logFd);
    logFd = -1;
}

void KitLog(const char* format, ...) {
    if (logFd < 0) return;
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
    if (write(logFd, line, length) < 0) {
        CloseKitLog();  // a log that cannot be written is dropped, not retried every line
    }
}
