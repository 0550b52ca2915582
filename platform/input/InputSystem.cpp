/*
 * Feeds SDL events into Input once per frame. BeginFrame first lets Input end the last frame and
 * run its injected queue, then polls SDL until it is empty, handing each event to the listeners
 * before Handle turns it into Apply calls. The system owns the opened controllers and the map from
 * SDL fingers to small touch ids; a world reset drops both together with Input's state, and the
 * next BeginFrame starts the controllers again.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

// Handle passes SDL's button and axis numbers straight on as array indices, so both enums have to
// follow SDL's numbering. Comparing the last entries stops the build when one before them is added
// or left out.
static_assert(static_cast<int>(GamepadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Finger positions arrive as 0..1 of the window; the game reads pixels.
bool WindowSize(Uint32 windowId, int& w, int& h) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // Falls back to the focused window when the event's window id finds none. With no window or an
    // empty one the result is false and the finger event is dropped.
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return false;
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 && h > 0;
}

}  // namespace

InputSystem& InputSystem::Install() {
    // Makes a second Install return the system already in the world, so events are not polled by
    // two of them.
    if (auto* existing = World::Get().GetSystem<InputSystem>()) return *existing;
    auto system = std::make_unique<InputSystem>();
    // Taken before the move empties system; the object itself stays where it is on the heap.
    InputSystem& ref = *system;
    World::Get().AddSystem(std::move(system));
    return ref;
}

InputSystem::~InputSystem() { CloseControllers(); }

void InputSystem::BeginFrame() {
    // Comes before polling, since it clears the edges that the events below set. It also runs when
    // SDL video is not up, so injected input works without a window.
    Input::BeginFrame();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!controllersStarted_) {
        // Set even if the start fails, so the failure is logged once and not every frame.
        controllersStarted_ = true;
        // Controllers already plugged in arrive as added events on the next poll.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Line(std::string("Input: game controllers are unavailable: ") + SDL_GetError());
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Input::DispatchSdlEvent(event);
        Handle(event);
    }
}

void InputSystem::OnWorldReset() {
    CloseControllers();
    touchIds_.clear();
    Input::Reset();
}

void InputSystem::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;  // auto-repeat is no new press
            // Scancodes name the physical key, so WASD keeps its place on other keyboard layouts.
            // Keys without a KeyCode are ignored.
            if (auto key = KeyCodeFromScancode(e.key.keysym.scancode)) Input::ApplyKey(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL mirrors touches as mouse events; the fingers arrive on their own.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::ApplyMouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Moves first, so the click lands where the button event says even if no motion event
            // came before it.
            Input::ApplyMouseMove(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Input::ApplyMouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports the opposite sign; this turns it back so that y >
            // 0 keeps one meaning.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::ApplyScroll(flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse mirrored as a touch is already the mouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int w = 0, h = 0;
            if (!WindowSize(e.tfinger.windowID, w, h)) break;
            const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            const int id = TouchIdFor(e.tfinger.fingerId, phase == PointerPhase::Down);
            // No id means a move or lift of a finger whose press was not taken in, for example one
            // already down at a world reset.
            if (id == 0) break;
            Input::ApplyTouch(id, e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), phase);
            // Freed only after the lift is applied. A new finger may take the id in the same
            // frame, and ApplyTouch then replaces the ended touch.
            if (phase == PointerPhase::Up) touchIds_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(pad);
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(pad);
                // The added event carries a device index but later events carry the instance id,
                // so the pad is registered under the instance id.
                Input::ApplyPadConnected(SDL_JoystickInstanceID(stick));
                const char* name = SDL_GameControllerName(pad);
                Log::Line(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
            } else {
                Log::Line(std::string("Input: a game controller could not be opened: ") + SDL_GetError());
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            Input::ApplyPadDisconnected(e.cdevice.which);
            auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* pad) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which;
            });
            if (it != controllers_.end()) {
                SDL_GameControllerClose(*it);
                controllers_.erase(it);
            }
            Log::Line("Input: game controller disconnected");
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::ApplyPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The lowest raw value, -32768, comes out just under -1, and ApplyPadAxis clamps it.
            Input::ApplyPadAxis(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        default:
            break;
    }
}

int InputSystem::TouchIdFor(int64_t finger, bool create) {
    if (auto it = touchIds_.find(finger); it != touchIds_.end()) return it->second;
    if (!create) return 0;
    // Takes the lowest free id from 1 up, as 0 belongs to the mouse. With fingers 1 and 2 down,
    // lifting 1 lets the next finger be 1 again while 2 keeps its number.
    int id = 1;
    while (std::any_of(touchIds_.begin(), touchIds_.end(), [id](const auto& p) { return p.second == id; })) ++id;
    touchIds_[finger] = id;
    return id;
}

void InputSystem::CloseControllers() {
    // Controllers are closed before their subsystem is shut down, as the handles belong to it.
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    if (controllersStarted_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Lets the next BeginFrame start the subsystem again, which reports the plugged-in controllers
    // anew after a world reset.
    controllersStarted_ = false;
}

}  // namespace engine
