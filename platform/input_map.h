// Every way into the game becomes one of its seven keys here, before the game sees any:
// a click, a wheel step, the numpad's Enter and a gamepad's buttons and stick are folded
// into the DirectInput-indexed snapshot that ReadKeyboard hands the game, and the keys
// that belong to the window (F11, Alt+Enter) are taken out of it. The game's logic and
// its replays never learn of devices. The kit feeds SDL's events in as PumpMessages
// handles them, and folds the state into each snapshot; tests do the same with events
// of their own, frame by frame.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

// The seven keys the game reads, as slots of the other ways in.
enum class GameKey : uint8_t { Escape, Enter, Space, Up, Left, Right, Down, Count };
constexpr int kGameKeyCount = static_cast<int>(GameKey::Count);

// What an event asks of the window rather than of the game.
enum class WindowRequest : uint8_t { None, ToggleFullscreen };

constexpr int kMaxPads = 4;               // gamepads followed at once
constexpr int kStickPressAt = 16000;      // of 32767: the stick counts as an arrow past this
constexpr int kStickReleaseBelow = 12000; // and stops counting back inside this
constexpr int kMaxWheelSteps = 3;         // wheel steps kept waiting for their frames

struct PadState {
    SDL_JoystickID id = -1;                     // -1: the slot is free
    SDL_GameController* controller = nullptr;   // opened by the kit, or none in tests
    std::array<bool, kGameKeyCount> held{};     // buttons and the D-pad, by game key
    std::array<bool, kGameKeyCount> stick{};    // the left stick past its dead zone
};

// The steps of one wheel still to be played as key presses, one a snapshot.
struct WheelQueue {
    int steps = 0;         // waiting steps: positive down (or right), negative up (or left)
    bool keyDown = false;  // the last snapshot showed a step
    GameKey key = GameKey::Down;
};

struct InputState {
    std::array<bool, kGameKeyCount> mouseHeld{};  // a button down, by game key
    std::array<bool, kGameKeyCount> latched{};    // pressed since the last snapshot
    std::array<PadState, kMaxPads> pads{};
    WheelQueue wheel;      // Down and Up
    WheelQueue sideWheel;  // a wheel tilted sideways: Right and Left
    bool swallowReturn = false;    // Enter went down with Alt: kept from the game until up
    bool swallowKeypadEnter = false;
};

// Takes one event in. Input events are for an active window only: the kit does not pass
// them while the window is inactive.
WindowRequest TakeInputEvent(InputState& input, const SDL_Event& event);

// Whether a key press belongs to the window (F11, Alt+Enter) rather than to the game: such
// a press is never kept for the next snapshot, however short it was.
bool WindowKeyPress(const SDL_KeyboardEvent& key);

// Folds the other ways in into a keyboard snapshot of kKeyCount bytes that holds what the
// keyboard has down, and takes out the window's keys. Called once per frame.
void MapWaysIn(InputState& input, char* keys);

// The window went inactive: whatever a button, the wheel or a stick held is let go, so
// that nothing acts when the window is active again; open gamepads stay open.
void ReleaseAllWaysIn(InputState& input);

// The pad slot a joystick's events go to; nullptr when every slot is taken.
PadState* PadFor(InputState& input, SDL_JoystickID id);

// Closes the gamepads the kit opened, at its end.
void ClosePads(InputState& input);
