// The recording kit's definitions of the kit operations.
#include "tests/recording_kit.h"

#include <utility>

#include "platform/kit_options.h"

// The one shared record every kit operation below writes into; ResetRecordingKit replaces it
// whole, so handles, counters and failure passes all return to their starting values.
RecordingKit recordingKit;

namespace {

// A null text is stored as an empty string, so a null path and "" look the same in the record.
void Record(const char* name, std::vector<long> args, const char* text = nullptr) {
    recordingKit.calls.push_back(KitCall{name, std::move(args), text ? text : ""});
}

// Counts calls from 1 and fails only on the call whose count equals failPass. With failPass 3 the
// calls return 0, 0, -1, 0. The default of -1 never matches, because count is at least 1 after the
// increment.
int FailOn(int& count, int failPass) {
    count += 1;
    return count == failPass ? -1 : 0;
}

}  // namespace

void ResetRecordingKit() {
    recordingKit = RecordingKit{};
}

KeySnapshot KeysDown(std::initializer_list<int> codes) {
    KeySnapshot keys{};
    // Each code must lie in 0 to kKeyCount - 1, the bounds of the array.
    for (int code : codes) keys[code] = 1;
    return keys;
}

std::vector<std::string> RecordedNames() {
    std::vector<std::string> names;
    for (const KitCall& call : recordingKit.calls) names.push_back(call.name);
    return names;
}

std::vector<int> HandlesLoadedFrom(const std::string& path) {
    std::vector<int> handles;
    for (const KitCall& call : recordingKit.calls) {
        if (call.name == "LoadImageFile" && call.text == path) {
            // LoadImageFile appends the handle it returned as its last argument, which is why
            // back() is read here.
            handles.push_back(static_cast<int>(call.args.back()));
        }
    }
    return handles;
}

int ChangeWindowMode(int windowed) {
    Record("ChangeWindowMode", {windowed});
    return 0;
}

int KitInit() {
    Record("KitInit", {});
    return 0;
}

int KitEnd() {
    Record("KitEnd", {});
    return 0;
}

int SelectBackBuffer(int target) {
    Record("SelectBackBuffer", {target});
    return 0;
}

// The handle returned is appended to the recorded arguments.
int LoadImageFile(const char* path, int flags) {
    // Handles start at 100 and rise by one per call, so two loads of one path yield 100 and then
    // 101.
    const int handle = recordingKit.nextImageHandle++;
    Record("LoadImageFile", {flags, handle}, path);
    return handle;
}

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int reserved, int handle) {
    Record("CreateFontToHandle",
           {size, thickness, fontType, charSet, edgeSize, italic, reserved, handle}, face);
    // The handle argument is only recorded; the returned font handle comes from a separate counter
    // starting at 50.
    return recordingKit.nextFontHandle++;
}

int PresentFrame() {
    Record("PresentFrame", {});
    return FailOn(recordingKit.presentCalls, recordingKit.failPresentOnPass);
}

int PumpMessages() {
    Record("PumpMessages", {});
    return FailOn(recordingKit.pumpCalls, recordingKit.failPumpOnPass);
}

void KitRestUntilInput() {
    // Not added to calls; it notes how many PresentFrame calls had happened when the rest was
    // asked for.
    recordingKit.restsAfterPass.push_back(recordingKit.presentCalls);
}

int ClearBackBuffer(const void* rect) {
    // Only whether a rectangle was passed is recorded: 0 for null, 1 otherwise.
    Record("ClearBackBuffer", {rect == nullptr ? 0L : 1L});
    return FailOn(recordingKit.clearCalls, recordingKit.failClearOnPass);
}

int ReadKeyboard(char* keys) {
    Record("ReadKeyboard", {});
    KeySnapshot snapshot{};
    // With the script used up, the snapshot stays all zero, so every key reads as up.
    if (!recordingKit.snapshots.empty()) {
        snapshot = recordingKit.snapshots.front();
        recordingKit.snapshots.pop_front();
    }
    for (int code = 0; code < kKeyCount; ++code) keys[code] = snapshot[code];
    return 0;
}

int DrawImage(int x, int y, int handle, int transparent) {
    Record("DrawImage", {x, y, handle, transparent});
    return 0;
}

int SetBlend(int mode, int value) {
    Record("SetBlend", {mode, value});
    return 0;
}

uint32_t PackColour(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

int DrawPlainText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour) {
    Record("DrawPlainText", {x, y, static_cast<long>(colour), static_cast<long>(edgeColour)}, text);
    return 0;
}

int DrawTextWithFont(int x, int y, uint32_t colour, int font, const char* text) {
    Record("DrawTextWithFont", {x, y, static_cast<long>(colour), font}, text);
    return 0;
}
