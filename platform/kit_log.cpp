// What the log does the same on every platform: the form of a line, and the word to
// the player.
#include "platform/kit_log.h"

#include <cstdarg>
#include <cstdio>

int FormatKitLogLine(char (&line)[kKitLogLineSize], std::chrono::steady_clock::time_point start,
                     const char* format, va_list args) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    int length = std::snprintf(line, sizeof line, "%6ld.%03ld: ", ms / 1000, ms % 1000);
    const int body = std::vsnprintf(line + length, sizeof line - length - 1, format, args);
    if (body > 0) length += body;
    if (length > static_cast<int>(sizeof line) - 2) length = sizeof line - 2;
    line[length++] = '\n';
    return length;
}

void TellPlayer(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "milfarne: %s\n", text);
}
