// The kit's diagnostic log, "Log.txt" in the working folder: rewritten at each start,
// one line at a time and flushed, so that it survives a crash. A folder that cannot be
// written gets no log, and nothing fails because of it.
#pragma once

void OpenKitLog();
void CloseKitLog();

// printf-style; appends the newline.
void KitLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
