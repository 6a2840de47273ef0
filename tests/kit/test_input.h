// Input for the kit tests: SDL events as the kit's input handling receives them, and the
// game keys a keyboard snapshot shows.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/kit.h"

namespace test_input {

// The gamepad the tests plug in, unless they name another.
constexpr SDL_JoystickID kTestPad = 7;

inline SDL_Event Click(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

inline SDL_Event Wheel(int y, bool flipped = false, int x = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// A wheel tilted sideways: x steps, positive to the right.
inline SDL_Event SideWheel(int x, bool flipped = false) {
    return Wheel(0, flipped, x);
}

inline SDL_Event Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

inline SDL_Event Button(Uint8 button, bool down, SDL_JoystickID pad = kTestPad) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = button;
    return event;
}

inline SDL_Event Axis(Uint8 axis, Sint16 value, SDL_JoystickID pad = kTestPad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

inline SDL_Event Unplugged(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

inline SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// The game keys down in a snapshot, in a fixed order: E Enter, X Esc, S Space, U D L R
// the arrows.
inline std::string GameKeys(const char* keys) {
    std::string shown;
    const std::pair<int, char> names[] = {{kKeyEnter, 'E'}, {kKeyEscape, 'X'}, {kKeySpace, 'S'},
                                          {kKeyUp, 'U'},    {kKeyDown, 'D'},   {kKeyLeft, 'L'},
                                          {kKeyRight, 'R'}};
    for (const auto& [code, name] : names) {
        if (keys[code] != 0) shown += name;
    }
    return shown;
}

}  // namespace test_input
