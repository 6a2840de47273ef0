// A kit for tests: every operation is recorded with its arguments, keyboard snapshots
// come from a script, and PresentFrame, PumpMessages or ClearBackBuffer can be made to
// fail on a chosen pass. Each LoadImageFile call returns a fresh handle.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/kit.h"

struct KitCall {
    std::string name;
    std::vector<long> args;  // integer arguments in order
    std::string text;        // the text or path argument, bytes as passed
};

using KeySnapshot = std::array<char, kKeyCount>;

struct RecordingKit {
    std::vector<KitCall> calls;
    std::deque<KeySnapshot> snapshots;  // served by ReadKeyboard; all up when empty
    int failPresentOnPass = -1;         // 1-based count of calls; -1: never fail
    int failPumpOnPass = -1;
    int failClearOnPass = -1;
    int presentCalls = 0;
    int pumpCalls = 0;
    int clearCalls = 0;
    std::vector<int> restsAfterPass;  // the passes (PresentFrame calls) after which the loop
                                      // asked to rest
    int nextImageHandle = 100;
    int nextFontHandle = 50;
};

extern RecordingKit recordingKit;

// Clears the record and the script.
void ResetRecordingKit();

// A snapshot with the given keys down.
KeySnapshot KeysDown(std::initializer_list<int> codes);

// Names of the recorded calls, in order.
std::vector<std::string> RecordedNames();

// Image handles returned so far for a path, in order.
std::vector<int> HandlesLoadedFrom(const std::string& path);
