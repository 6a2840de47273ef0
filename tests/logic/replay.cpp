// The replay helpers: key names, running frames as the loop does, and the call records.
#include "tests/logic/replay.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/frame_loop.h"
#include "app/key_hold.h"
#include "screens/screens.h"

namespace replay {
namespace {

struct KeyName {
    const char* name;
    int code;
};

// Only these seven names are understood by ParseKeys.
constexpr KeyName kKeyNames[] = {
    {"Esc", kKeyEscape}, {"Enter", kKeyEnter}, {"Space", kKeySpace}, {"Up", kKeyUp},
    {"Left", kKeyLeft},  {"Right", kKeyRight}, {"Down", kKeyDown},
};

int CodeOf(const std::string& name) {
    for (const KeyName& key : kKeyNames) {
        if (name == key.name) return key.code;
    }
    // An unknown name adds a non-fatal failure and maps to code 0, so the replay keeps running.
    ADD_FAILURE() << "unknown key name in a replay: " << name;
    return 0;
}

// The four call names that Draws keeps; loads and PresentFrame are left out.
bool IsDraw(const KitCall& call) {
    return call.name == "DrawImage" || call.name == "SetBlend" || call.name == "DrawPlainText" ||
           call.name == "DrawTextWithFont";
}

// Printable ASCII passes through, and every other byte becomes \xNN, so byte 0xE3 becomes the four
// characters \xE3. hex has room for those four plus the terminator.
std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    }
    return out;
}

// For example, ("SetBlend", {1, 128}, nullptr) gives SetBlend(1, 128). When text is given, it
// follows the arguments, escaped and in quotes.
std::string Written(const std::string& name, const std::vector<long>& args,
                    const std::string* text) {
    std::string out = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out += (i ? ", " : "") + std::to_string(args[i]);
    }
    if (text != nullptr) out += ", \"" + Escaped(*text) + "\"";
    return out + ")";
}

std::string Written(const KitCall& call) {
    // Only the two text draws print their text field.
    const bool hasText = call.name == "DrawPlainText" || call.name == "DrawTextWithFont";
    return Written(call.name, call.args, hasText ? &call.text : nullptr);
}

long White() {
    return static_cast<long>(PackColour(255, 255, 255));
}

}  // namespace

void ResetAll() {
    game = GameState{};
    keyHeld = {};
    ResetRecordingKit();
}

// The menu change runs first so that its picture loads are recorded before the scene starts, as
// after a real Enter.
void StartSceneFromMenu(int selection, int listPage, int font) {
    ResetAll();
    game.font = font;
    game.selection = selection;
    game.listPage = listPage;
    ChangeScreen(ScreenMode::Menu);
    ChangeScreen(ScreenMode::Scene);
}

// Splits on '+'. For example, "Down+Up" sets both codes to 1, while "" never enters the loop and
// leaves every key up.
KeySnapshot ParseKeys(const std::string& keys) {
    KeySnapshot snapshot{};
    std::size_t start = 0;
    while (start < keys.size()) {
        std::size_t end = keys.find('+', start);
        if (end == std::string::npos) end = keys.size();
        snapshot[CodeOf(keys.substr(start, end - start))] = 1;
        start = end + 1;
    }
    return snapshot;
}

Frame RunFrame(const std::string& keys) {
    // The call count is taken before the pass, so the frame gets only its own calls.
    const std::size_t first = recordingKit.calls.size();
    const KeySnapshot snapshot = ParseKeys(keys);
    UpdateKeyHeld(snapshot.data());
    // game.mode is evaluated once, as the argument, so the screen that was current still draws
    // even if its update changed mode.
    RunScreen(game.mode);
    return Frame{keys, {recordingKit.calls.begin() + first, recordingKit.calls.end()}};
}

std::vector<Frame> RunFrames(const std::vector<std::string>& keys) {
    std::vector<Frame> frames;
    for (const std::string& k : keys) frames.push_back(RunFrame(k));
    return frames;
}

std::vector<std::string> Repeat(const std::string& keys, int frames) {
    return std::vector<std::string>(frames, keys);
}

std::vector<std::string> Concat(const std::vector<std::vector<std::string>>& parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Frame> RunGamePasses(const std::vector<std::string>& keys) {
    // Each pass takes the next queued snapshot. Failing the present on pass keys.size()+1 closes
    // the window right after the last key frame.
    for (const std::string& k : keys) recordingKit.snapshots.push_back(ParseKeys(k));
    recordingKit.failPresentOnPass = static_cast<int>(keys.size()) + 1;
    EXPECT_EQ(RunGame(), 0);
    std::vector<Frame> frames;
    // Calls are split at each PresentFrame. Calls before the first one fall outside any frame,
    // because frames is still empty.
    for (const KitCall& call : recordingKit.calls) {
        if (call.name == "PresentFrame") {
            frames.push_back(Frame{});
            continue;
        }
        if (!frames.empty()) frames.back().calls.push_back(call);
    }
    if (!frames.empty()) frames.pop_back();  // the pass that found the window closed
    // Keys are attached afterwards, bounded by both sizes in case the pass count differs from the
    // keys given.
    for (std::size_t i = 0; i < frames.size() && i < keys.size(); ++i) frames[i].keys = keys[i];
    EXPECT_EQ(frames.size(), keys.size()) << "passes run by RunGame";
    return frames;
}

std::vector<std::string> Draws(const Frame& frame) {
    std::vector<std::string> draws;
    for (const KitCall& call : frame.calls) {
        if (IsDraw(call)) draws.push_back(Written(call));
    }
    return draws;
}

int LoadCount(const Frame& frame) {
    int count = 0;
    for (const KitCall& call : frame.calls) count += call.name == "LoadImageFile" ? 1 : 0;
    return count;
}

bool DrewPlainText(const Frame& frame, const char* text) {
    for (const KitCall& call : frame.calls) {
        if (call.name == "DrawPlainText" && call.text == text) return true;
    }
    return false;
}

// Image's last argument is fixed at 1. Plain passes font 0 and White as the colour.
std::string Image(int x, int y, int handle) {
    return Written("DrawImage", {x, y, handle, 1}, nullptr);
}
std::string Blend(int mode, int value) {
    return Written("SetBlend", {mode, value}, nullptr);
}
std::string Plain(int x, int y, const char* text) {
    const std::string t = text;
    return Written("DrawPlainText", {x, y, White(), 0}, &t);
}
std::string Text(int x, int y, int font, const char* text) {
    const std::string t = text;
    return Written("DrawTextWithFont", {x, y, White(), font}, &t);
}

// Filters by the first argument, x. On the menu this picks the list at 90 and leaves the cursor at
// 60 out.
std::vector<std::string> TextsAt(const Frame& frame, int x) {
    std::vector<std::string> texts;
    for (const KitCall& call : frame.calls) {
        if (call.name == "DrawTextWithFont" && call.args[0] == x) texts.push_back(call.text);
    }
    return texts;
}

const char* ModeName(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Title:
            return "Title";
        case ScreenMode::Scene:
            return "Scene";
        case ScreenMode::Menu:
            return "Menu";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

int LatestHandle(const char* path) {
    const std::vector<int> handles = HandlesLoadedFrom(path);
    // The last handle is returned because a picture may be loaded again each time the menu is
    // entered.
    return handles.empty() ? 0 : handles.back();
}

}  // namespace replay
