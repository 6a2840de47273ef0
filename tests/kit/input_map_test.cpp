// The other ways in, frame by frame: each case feeds events (and what the keyboard holds)
// into the kit's input mapping, takes one snapshot per frame and compares the game keys
// it shows, and the fullscreen toggles asked for, with what is expected.
#include "platform/input_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit.h"
#include "tests/kit/test_input.h"

namespace {

using namespace test_input;

// Codes for the keyboard array that MapWaysIn fills, in the DirectInput numbering Frame::keyboard
// uses.
constexpr int kKeyKeypadEnter = 0x9C;
constexpr int kKeyF11 = 0x57;
constexpr int kKeyLeftAlt = 0x38;
constexpr SDL_JoystickID kPad = kTestPad;
// A second pad id, distinct from kPad, so two pads can hold the same button at once.
constexpr SDL_JoystickID kOtherPad = 9;

// One frame of a case: its events go to TakeInputEvent in order, then its keyboard codes are set
// and one MapWaysIn snapshot is taken.
struct Frame {
    std::vector<SDL_Event> events;  // taken in before the snapshot
    std::vector<int> keyboard;      // DirectInput codes the keyboard holds at the snapshot
    const char* expected;           // game keys down: E Enter, X Esc, S Space, U D L R arrows
};

// A named run of frames; toggles defaults to zero, so cases that ask for no fullscreen change can
// leave it out.
struct Case {
    const char* what;
    std::vector<Frame> frames;
    int toggles = 0;  // fullscreen toggles asked for over all the frames
};

// Runs a case; the keys of each frame, "|" between frames, and the toggles.
std::string Play(const Case& c, std::string& expected) {
    // Fresh state for each case, so nothing held or pending carries over from the case before.
    InputState input;
    std::string got;
    int toggles = 0;
    expected.clear();
    for (const Frame& frame : c.frames) {
        for (const SDL_Event& event : frame.events) {
            // The comparison adds 1 for each event whose request is a fullscreen toggle, and 0 for
            // any other event.
            toggles += TakeInputEvent(input, event) == WindowRequest::ToggleFullscreen;
        }
        // The array starts all zero each frame and only the listed codes are set; MapWaysIn then
        // writes mouse, wheel and pad keys into the same array.
        char keys[kKeyCount] = {};
        for (const int code : frame.keyboard) keys[code] = 1;
        MapWaysIn(input, keys);
        // F11 is no game key, so it is appended as "+F11" if it is still set; the F11 case holds
        // kKeyF11 on the keyboard yet expects "", so MapWaysIn has to clear it.
        got += GameKeys(keys) + (keys[kKeyF11] != 0 ? "+F11" : "") + "|";
        expected += std::string(frame.expected) + "|";
    }
    // For the right-click case both strings come out as "X|| toggles 0", one field per frame.
    got += " toggles " + std::to_string(toggles);
    expected += " toggles " + std::to_string(c.toggles);
    return got;
}

// Each case is compared with EXPECT_EQ, so a failing case reports its name and the later cases
// still run.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string expected;
        const std::string got = Play(c, expected);
        EXPECT_EQ(got, expected) << c.what;
    }
}

// Wheel steps become one-frame presses spaced a frame apart: Wheel(-3) traces D, none, D, none, D;
// a spin of ten keeps the same three, and turning back drops those still waiting.
TEST(WaysIn, MouseClicksAndWheel) {
    RunCases({
        {"a left click is Enter, held as long as the button",
         {{{Click(SDL_BUTTON_LEFT, true)}, {}, "E"},
          {{}, {}, "E"},
          {{Click(SDL_BUTTON_LEFT, false)}, {}, ""},
          {{}, {}, ""}}},
        {"a right click is Esc", {{{Click(SDL_BUTTON_RIGHT, true)}, {}, "X"}, {{Click(SDL_BUTTON_RIGHT, false)}, {}, ""}}},
        {"a click shorter than a frame shows in one snapshot",
         {{{Click(SDL_BUTTON_LEFT, true), Click(SDL_BUTTON_LEFT, false)}, {}, "E"}, {{}, {}, ""}}},
        {"the middle button is Space", {{{Click(SDL_BUTTON_MIDDLE, true)}, {}, "S"}, {{Click(SDL_BUTTON_MIDDLE, false)}, {}, ""}}},
        {"the side buttons, back and forward, are Left and Right (list pages)",
         {{{Click(SDL_BUTTON_X1, true)}, {}, "L"},
          {{}, {}, "L"},
          {{Click(SDL_BUTTON_X1, false), Click(SDL_BUTTON_X2, true)}, {}, "R"},
          {{Click(SDL_BUTTON_X2, false)}, {}, ""}}},
        {"a side-button tap shorter than a frame shows in one snapshot",
         {{{Click(SDL_BUTTON_X2, true), Click(SDL_BUTTON_X2, false)}, {}, "R"}, {{}, {}, ""}}},
        {"a wheel tilted right is one press of Right, left one of Left",
         {{{SideWheel(1)}, {}, "R"}, {{}, {}, ""}, {{SideWheel(-1)}, {}, "L"}, {{}, {}, ""}, {{}, {}, ""}}},
        {"a flipped sideways wheel turns the other way", {{{SideWheel(1, true)}, {}, "L"}, {{}, {}, ""}}},
        {"a diagonal step is a press of each at once", {{{Wheel(-1, false, 1)}, {}, "DR"}, {{}, {}, ""}}},
        {"a step of the wheel down is one press of Down", {{{Wheel(-1)}, {}, "D"}, {{}, {}, ""}, {{}, {}, ""}}},
        {"a step up is one press of Up", {{{Wheel(1)}, {}, "U"}, {{}, {}, ""}}},
        {"a flipped wheel turns the other way", {{{Wheel(1, true)}, {}, "D"}, {{}, {}, ""}}},
        {"three quick steps are three presses, a frame apart",
         {{{Wheel(-3)}, {}, "D"}, {{}, {}, ""}, {{}, {}, "D"}, {{}, {}, ""}, {{}, {}, "D"}, {{}, {}, ""}, {{}, {}, ""}}},
        {"a fast spin keeps three steps",
         {{{Wheel(-10)}, {}, "D"}, {{}, {}, ""}, {{}, {}, "D"}, {{}, {}, ""}, {{}, {}, "D"}, {{}, {}, ""}, {{}, {}, ""}}},
        {"turning back drops the steps still waiting",
         {{{Wheel(-3)}, {}, "D"}, {{Wheel(1)}, {}, ""}, {{}, {}, "U"}, {{}, {}, ""}, {{}, {}, ""}}},
        {"a click and the keyboard's Enter together are one Enter",
         {{{Click(SDL_BUTTON_LEFT, true)}, {kKeyEnter}, "E"}, {{Click(SDL_BUTTON_LEFT, false)}, {kKeyEnter}, "E"}}},
    });
}

// Alt+Enter and F11 are window requests that yield no game key; the Enter of Alt+Enter stays
// silent while held, even after Alt is let go, and only a fresh press gives E again.
TEST(WaysIn, NumpadEnterAndTheWindowsKeys) {
    RunCases({
        {"the numpad's Enter is Enter", {{{}, {kKeyKeypadEnter}, "E"}, {{}, {}, ""}}},
        {"Alt+Enter gives no key and toggles once, also when Alt is let go first",
         {{{Key(SDL_SCANCODE_LALT, true), Key(SDL_SCANCODE_RETURN, true, KMOD_LALT)},
           {kKeyLeftAlt, kKeyEnter},
           ""},
          {{Key(SDL_SCANCODE_LALT, false)}, {kKeyEnter}, ""},
          {{Key(SDL_SCANCODE_RETURN, true, KMOD_NONE, true)}, {kKeyEnter}, ""},
          {{Key(SDL_SCANCODE_RETURN, false)}, {}, ""},
          {{Key(SDL_SCANCODE_RETURN, true)}, {kKeyEnter}, "E"}},
         1},
        {"Alt with the numpad's Enter too",
         {{{Key(SDL_SCANCODE_KP_ENTER, true, KMOD_RALT)}, {kKeyKeypadEnter}, ""},
          {{Key(SDL_SCANCODE_KP_ENTER, false)}, {}, ""}},
         1},
        {"Alt+Enter within one frame gives nothing",
         {{{Key(SDL_SCANCODE_RETURN, true, KMOD_LALT), Key(SDL_SCANCODE_RETURN, false)}, {}, ""}},
         1},
        {"Enter held before Alt goes down stays Enter, and its repeats toggle nothing",
         {{{Key(SDL_SCANCODE_RETURN, true)}, {kKeyEnter}, "E"},
          {{Key(SDL_SCANCODE_RETURN, true, KMOD_LALT, true)}, {kKeyEnter, kKeyLeftAlt}, "E"}},
         0},
        {"F11 gives no key and toggles once, however long it is held",
         {{{Key(SDL_SCANCODE_F11, true)}, {kKeyF11}, ""},
          {{Key(SDL_SCANCODE_F11, true, KMOD_NONE, true)}, {kKeyF11}, ""},
          {{Key(SDL_SCANCODE_F11, false)}, {}, ""},
          {{Key(SDL_SCANCODE_F11, true)}, {kKeyF11}, ""}},
         2},
        {"other keys pass as the keyboard has them", {{{}, {kKeySpace, kKeyLeft}, "SL"}}},
    });
}

// The stick case shows the two thresholds on LEFTY: 10000 does nothing, 20000 presses Down, 14000
// keeps it, 8000 lets go, and 14000 from rest does not press again.
TEST(WaysIn, Gamepad) {
    RunCases({
        {"A is Enter, held as long as the button",
         {{{Button(SDL_CONTROLLER_BUTTON_A, true)}, {}, "E"},
          {{}, {}, "E"},
          {{Button(SDL_CONTROLLER_BUTTON_A, false)}, {}, ""}}},
        {"Start is Enter", {{{Button(SDL_CONTROLLER_BUTTON_START, true)}, {}, "E"}}},
        {"B is Esc", {{{Button(SDL_CONTROLLER_BUTTON_B, true)}, {}, "X"}}},
        {"Back is Esc", {{{Button(SDL_CONTROLLER_BUTTON_BACK, true)}, {}, "X"}}},
        {"X is Space", {{{Button(SDL_CONTROLLER_BUTTON_X, true)}, {}, "S"}}},
        {"the D-pad is the arrows",
         {{{Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, {}, "U"},
          {{Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false), Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)}, {}, "D"},
          {{Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, {}, "L"},
          {{Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, {}, "R"},
          {{Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)}, {}, ""}}},
        {"the shoulder buttons are Left and Right (list pages)",
         {{{Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)}, {}, "L"},
          {{Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)}, {}, "R"},
          {{Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false)}, {}, ""}}},
        {"Y does nothing", {{{Button(SDL_CONTROLLER_BUTTON_Y, true)}, {}, ""}}},
        {"a tap shorter than a frame shows in one snapshot",
         {{{Button(SDL_CONTROLLER_BUTTON_A, true), Button(SDL_CONTROLLER_BUTTON_A, false)}, {}, "E"}, {{}, {}, ""}}},
        {"the left stick past its dead zone is an arrow, and lets go well inside it",
         {{{Axis(SDL_CONTROLLER_AXIS_LEFTY, 10000)}, {}, ""},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTY, 20000)}, {}, "D"},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTY, 14000)}, {}, "D"},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTY, 8000)}, {}, ""},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTY, 14000)}, {}, ""},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, {}, "U"},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTY, 0), Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000)}, {}, "L"},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}, {}, "R"},
          {{Axis(SDL_CONTROLLER_AXIS_LEFTX, 0)}, {}, ""}}},
        {"the right stick does nothing", {{{Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767)}, {}, ""}}},
        {"two pads hold Enter until both let go",
         {{{Button(SDL_CONTROLLER_BUTTON_A, true), Button(SDL_CONTROLLER_BUTTON_A, true, kOtherPad)}, {}, "E"},
          {{Button(SDL_CONTROLLER_BUTTON_A, false)}, {}, "E"},
          {{Button(SDL_CONTROLLER_BUTTON_A, false, kOtherPad)}, {}, ""}}},
        {"a pad unplugged lets go of what it held",
         {{{Button(SDL_CONTROLLER_BUTTON_A, true), Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)}, {}, "ER"},
          {{Unplugged(kPad)}, {}, ""}}},
    });
}

// The window going inactive lets go of every button, step and stick, so nothing acts when
// it comes back; its releases, which an inactive window never reads, are not needed.
TEST(WaysIn, GoingInactiveLetsGoOfEverything) {
    // One of each kind of way in is held before going inactive: a mouse button, a pad button, a
    // stick past its dead zone and two waiting wheel steps.
    InputState input;
    TakeInputEvent(input, Click(SDL_BUTTON_LEFT, true));
    TakeInputEvent(input, Button(SDL_CONTROLLER_BUTTON_B, true));
    TakeInputEvent(input, Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000));
    TakeInputEvent(input, Wheel(-2));
    ReleaseAllWaysIn(input);
    // Four frames, so the second wheel step, which would come out two frames after the first,
    // would show here had ReleaseAllWaysIn kept it.
    for (int frame = 0; frame < 4; ++frame) {
        char keys[kKeyCount] = {};
        MapWaysIn(input, keys);
        EXPECT_EQ(GameKeys(keys), "") << "frame " << frame;
    }
    // The pad's slot is still its own: a new press counts.
    TakeInputEvent(input, Button(SDL_CONTROLLER_BUTTON_A, true));
    // A fresh array, so the snapshot holds only what MapWaysIn writes for the new press.
    char keys[kKeyCount] = {};
    MapWaysIn(input, keys);
    // Only Enter: the B button and the stick let go by ReleaseAllWaysIn must not come back with
    // the new press.
    EXPECT_EQ(GameKeys(keys), "E");
}

}  // namespace
