// Writing the kit's log.
#include "platform/kit_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kLogName[] = "Log.txt";

int logFd = -1;
std::chrono::steady_clock::time_point logStart;

// Opening never waits: O_NONBLOCK keeps a FIFO without a reader or a device from
// holding the start-up, and no symlink is followed, so the log never lands elsewhere.
// Only a regular file is kept; it is truncated after that check, not by the open.
int OpenRegularFile(int folderFd, LogStart start, std::string& reason) {
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC |
                      (start == LogStart::Append ? O_APPEND : 0);
    const int fd = openat(folderFd, kLogName, flags, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        reason = "not a regular file";
        return -1;
    }
    if (start == LogStart::Rewrite && ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string OpenKitLog(LogStart start) {
    return OpenKitLogIn(start, AT_FDCWD);
}

std::string OpenKitLogIn(LogStart start, int folderFd) {
    CloseKitLog();
    std::string reason;
    logFd = OpenRegularFile(folderFd, start, reason);
    logStart = std::chrono::steady_clock::now();
    return reason;
}

void CloseKitLog() {
    if (logFd >= 0) close(logFd);
    logFd = -1;
}

void KitLog(const char* format, ...) {
    if (logFd < 0) return;
    char line[kKitLogLineSize];
    va_list args;
    va_start(args, format);
    const int length = FormatKitLogLine(line, logStart, format, args);
    va_end(args);
    if (write(logFd, line, length) < 0) {
        // A log that cannot be written is dropped, not retried every line.
        TellPlayer("the log stopped: %s", std::strerror(errno));
        CloseKitLog();
    }
}

void LogFromSignalHandler(const char* text) {
    if (logFd < 0) return;
    size_t length = 0;
    while (text[length] != '\0') ++length;
    if (write(logFd, text, length) < 0) return;
}
