// The kit's diagnostic log, "Log.txt" in the folder the kit chose for it (the working
// folder or the user's state folder, see run_folders.h): rewritten at each start,
// one line at a time and flushed, so that it survives a crash. It is written only when
// it is a regular file: a FIFO, a device or a link in its place is left alone, and so
// is a folder that cannot be written. Nothing fails because of it, but a log that
// stops being written (a full disk) is said once on standard error.
#pragma once

#include <chrono>
#include <cstdarg>
#include <string>

enum class LogStart {
    Rewrite,  // this copy owns the log: start it afresh
    Append,   // another copy may be writing it: add to it, never cut it short
};

// Log.txt in the working folder. Empty when it is open, else why it is not.
std::string OpenKitLog(LogStart start);
// Log.txt in the folder held by folderFd, opened relative to it.
std::string OpenKitLogIn(LogStart start, int folderFd);
void CloseKitLog();

// printf-style, with C99's formats (%zu) on every platform, MinGW's printf on Windows
// included: hence gnu_printf. Appends the newline.
void KitLog(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

// From a signal handler: writes text as it is, with write() alone.
void LogFromSignalHandler(const char* text);

// For what a player must know though the game runs on or ends quietly: one plain line
// on standard error, "milfarne: " and the text. The log gets its own, fuller line.
void TellPlayer(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

// For each platform's KitLog: a line as the log holds it, the time since start first and
// the newline last, cut to fit. Returns its length.
constexpr int kKitLogLineSize = 1024;
int FormatKitLogLine(char (&line)[kKitLogLineSize], std::chrono::steady_clock::time_point start,
                     const char* format, va_list args)
    __attribute__((format(gnu_printf, 3, 0)));
