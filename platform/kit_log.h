// The kit's diagnostic log, "Log.txt" in the working folder: rewritten at each start,
// one line at a time and flushed, so that it survives a crash. It is written only when
// it is a regular file: a FIFO, a device or a link in its place is left alone, and so
// is a folder that cannot be written. Nothing fails because of it.
#pragma once

enum class LogStart {
    Rewrite,  // this copy owns the log: start it afresh
    Append,   // another copy may be writing it: add to it, never cut it short
};

void OpenKitLog(LogStart start);
void CloseKitLog();

// printf-style; appends the newline.
void KitLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
