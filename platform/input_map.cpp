// The other ways in, mapped onto the seven keys: a left click is Enter, a right click Esc,
// the middle button Space, the side buttons back and forward Left and Right (list pages),
// each held as long as the button is; a wheel step is one press of Down or Up, a step of a
// wheel tilted sideways one of Left or Right; the numpad's Enter is Enter; a gamepad's A
// and Start are Enter, B and Back Esc, X Space, its shoulder buttons Left and Right, and
// its D-pad and left stick the arrows. A press shorter than a frame still shows in
// one snapshot. F11 and Alt+Enter toggle fullscreen and never reach the game: an Enter
// that went down with Alt stays hidden until it is let go, also when Alt goes first.
#include "platform/input_map.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"

namespace {

constexpr std::array<int, kGameKeyCount> kCodes = {kKeyEscape, kKeyEnter, kKeySpace, kKeyUp,
                                                   kKeyLeft,   kKeyRight, kKeyDown};
constexpr int kKeyKeypadEnter = 0x9C;
constexpr int kKeyF11 = 0x57;

constexpr int Slot(GameKey key) {
    return static_cast<int>(key);
}

bool PadButtonKey(Uint8 button, GameKey& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            key = GameKey::Enter;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            key = GameKey::Escape;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            key = GameKey::Space;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = GameKey::Up;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = GameKey::Down;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            key = GameKey::Left;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            key = GameKey::Right;
            return true;
        default:
            return false;
    }
}

bool MouseButtonKey(Uint8 button, GameKey& key) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            key = GameKey::Enter;
            return true;
        case SDL_BUTTON_RIGHT:
            key = GameKey::Escape;
            return true;
        case SDL_BUTTON_MIDDLE:
            key = GameKey::Space;
            return true;
        case SDL_BUTTON_X1:  // back
            key = GameKey::Left;
            return true;
        case SDL_BUTTON_X2:  // forward
            key = GameKey::Right;
            return true;
        default:
            return false;
    }
}

void Hold(InputState& input, std::array<bool, kGameKeyCount>& held, GameKey key, bool down) {
    if (down && !held[Slot(key)]) input.latched[Slot(key)] = true;
    held[Slot(key)] = down;
}

// One axis of the left stick as two arrows, with some slack between pressing and letting
// go so that a stick resting near the edge does not chatter.
void StickAxis(InputState& input, PadState& pad, int value, GameKey negative, GameKey positive) {
    const auto follow = [&](GameKey key, int along) {
        const bool was = pad.stick[Slot(key)];
        Hold(input, pad.stick, key, was ? along >= kStickReleaseBelow : along > kStickPressAt);
    };
    follow(negative, -value);
    follow(positive, value);
}

// Adds steps to a wheel's queue; turning the other way drops the steps still waiting.
void AddSteps(WheelQueue& queue, int steps) {
    if (steps == 0) return;
    if ((steps > 0) != (queue.steps > 0)) queue.steps = 0;
    queue.steps = std::clamp(queue.steps + steps, -kMaxWheelSteps, kMaxWheelSteps);
}

void TakeWheel(InputState& input, const SDL_MouseWheelEvent& wheel) {
    const int flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    AddSteps(input.wheel, -wheel.y * flip);  // y grows away from the player
    AddSteps(input.sideWheel, wheel.x * flip);  // x grows to the right
}

// A wheel step is down for one snapshot and up for the next, so that each step is a
// press of its own.
void StepWheel(WheelQueue& queue, GameKey forward, GameKey back,
               std::array<bool, kGameKeyCount>& down) {
    if (queue.keyDown) {
        queue.keyDown = false;
    } else if (queue.steps != 0) {
        queue.key = queue.steps > 0 ? forward : back;
        queue.steps += queue.steps > 0 ? -1 : 1;
        queue.keyDown = true;
        down[Slot(queue.key)] = true;
    }
}

bool IsEnter(SDL_Scancode code) {
    return code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
}

WindowRequest TakeKey(InputState& input, const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (!IsEnter(code) && code != SDL_SCANCODE_F11) return WindowRequest::None;
    if (code == SDL_SCANCODE_F11) {
        return key.type == SDL_KEYDOWN && key.repeat == 0 ? WindowRequest::ToggleFullscreen
                                                         : WindowRequest::None;
    }
    bool& swallow = code == SDL_SCANCODE_RETURN ? input.swallowReturn : input.swallowKeypadEnter;
    if (key.type == SDL_KEYUP) {
        swallow = false;
        return WindowRequest::None;
    }
    if (key.repeat != 0) return WindowRequest::None;
    swallow = (key.keysym.mod & KMOD_ALT) != 0;
    return swallow ? WindowRequest::ToggleFullscreen : WindowRequest::None;
}

void PadAdded(InputState& input, int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    PadState* pad = PadFor(input, id);
    if (pad == nullptr || pad->controller != nullptr) {
        SDL_GameControllerClose(controller);  // no room, or already open
        return;
    }
    pad->controller = controller;
}

void PadRemoved(InputState& input, SDL_JoystickID id) {
    for (PadState& pad : input.pads) {
        if (pad.id != id) continue;
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
        pad = PadState{};
    }
}

}  // namespace

bool WindowKeyPress(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    return code == SDL_SCANCODE_F11 || (IsEnter(code) && (key.keysym.mod & KMOD_ALT) != 0);
}

PadState* PadFor(InputState& input, SDL_JoystickID id) {
    for (PadState& pad : input.pads) {
        if (pad.id == id) return &pad;
    }
    for (PadState& pad : input.pads) {
        if (pad.id != -1) continue;
        pad.id = id;
        return &pad;
    }
    return nullptr;
}

WindowRequest TakeInputEvent(InputState& input, const SDL_Event& event) {
    GameKey key = GameKey::Enter;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TakeKey(input, event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (MouseButtonKey(event.button.button, key)) {
                Hold(input, input.mouseHeld, key, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            TakeWheel(input, event.wheel);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (PadState* pad = PadFor(input, event.cbutton.which);
                pad != nullptr && PadButtonKey(event.cbutton.button, key)) {
                Hold(input, pad->held, key, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (PadState* pad = PadFor(input, event.caxis.which); pad != nullptr) {
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    StickAxis(input, *pad, event.caxis.value, GameKey::Left, GameKey::Right);
                }
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    StickAxis(input, *pad, event.caxis.value, GameKey::Up, GameKey::Down);
                }
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            PadAdded(input, event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            PadRemoved(input, event.cdevice.which);
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

void MapWaysIn(InputState& input, char* keys) {
    const bool enter = (keys[kKeyEnter] != 0 && !input.swallowReturn) ||
                       (keys[kKeyKeypadEnter] != 0 && !input.swallowKeypadEnter);
    keys[kKeyEnter] = enter ? 1 : 0;
    if (input.swallowKeypadEnter) keys[kKeyKeypadEnter] = 0;
    keys[kKeyF11] = 0;

    std::array<bool, kGameKeyCount> down = input.latched;
    for (int slot = 0; slot < kGameKeyCount; ++slot) {
        down[slot] = down[slot] || input.mouseHeld[slot];
        for (const PadState& pad : input.pads) down[slot] = down[slot] || pad.held[slot] || pad.stick[slot];
    }
    StepWheel(input.wheel, GameKey::Down, GameKey::Up, down);
    StepWheel(input.sideWheel, GameKey::Right, GameKey::Left, down);
    for (int slot = 0; slot < kGameKeyCount; ++slot) {
        if (down[slot]) keys[kCodes[slot]] = 1;
    }
    input.latched = {};
}

void ReleaseAllWaysIn(InputState& input) {
    input.mouseHeld = {};
    input.latched = {};
    input.wheel = WheelQueue{};
    input.sideWheel = WheelQueue{};
    for (PadState& pad : input.pads) {
        pad.held = {};
        pad.stick = {};
    }
}

void ClosePads(InputState& input) {
    for (PadState& pad : input.pads) {
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
        pad = PadState{};
    }
}
