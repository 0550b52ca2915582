#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Event.h"
#include "platform/input/GamepadAxis.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"

union SDL_Event;

namespace engine {

// What the player holds and presses, read by the game at any point of a
// frame. The InputSystem updates it once at the start of each frame: a key
// pressed reads GetKeyDown for that one frame and GetKey until it is
// released; GetKeyUp reads for the frame of the release. A press and release
// between two frames reads Down and Up in the same frame and not held.
//
// Injected events (tests, the automation script) queue up and take effect at
// the next frame's input step, in the order they were injected.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name (see KeyCodeFromName); an unknown name is logged once and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    // Mouse buttons: 0 left, 1 right, 2 middle; any other is false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the window's top-left corner, y growing downward.
    static glm::vec2 mousePosition();
    // Wheel steps this frame; y > 0 is away from the player.
    static glm::vec2 mouseScrollDelta();

    // Fingers on the screen in the order they went down, and the left mouse
    // button as fingerId 0 while held. GetTouch with a bad index logs and
    // returns a default Touch.
    static int touchCount();
    static Touch GetTouch(int index);

    // Named axes: "Horizontal" (LeftArrow/A -1, RightArrow/D +1, left stick,
    // d-pad) and "Vertical" (DownArrow/S -1, UpArrow/W +1, left stick up +1,
    // d-pad) move toward the keys at 3 units per real second and snap to 0 when
    // the direction reverses; a stick past its dead zone reads directly when it
    // is pushed further than the keys. "Mouse X" and "Mouse Y" are this
    // frame's mouse movement in pixels times 0.1, up positive. A held control
    // of the same name (SetControl) overrides the devices. An unknown name is
    // logged once and reads 0.
    static float GetAxis(std::string_view name);
    // The same without smoothing: -1, 0 or 1 from keys, the stick past its dead zone.
    static float GetAxisRaw(std::string_view name);

    // Connected game controllers, in the order they were connected.
    static int gamepadCount();
    static bool GetGamepadButton(int pad, GamepadButton button);
    static bool GetGamepadButtonDown(int pad, GamepadButton button);
    static bool GetGamepadButtonUp(int pad, GamepadButton button);
    // Raw position: sticks -1..1, triggers 0..1; 0 for a pad that is not connected.
    static float GetGamepadAxis(int pad, GamepadAxis axis);

    // Device tilt in g (x right, y up, z toward the player); zero on desktop
    // unless injected.
    static glm::vec3 acceleration();

    // Named virtual controls ("throttle", "steer", "handbrake"): a value held
    // until released, set by scripts and on-screen buttons and read by game
    // code. GetControl reads 0 for a control not held.
    static void SetControl(const std::string& name, float value);
    static void ReleaseControl(const std::string& name);
    static bool IsControlHeld(std::string_view name);
    static float GetControl(std::string_view name);

    // Raised with every SDL event polled in a window (resize, F11, quit),
    // before input handles it.
    static Event<const SDL_Event&>& sdlEvents();
    // Raised with every pointer step from the mouse, fingers and injection, as it happens.
    static Event<const PointerEvent&>& pointerSteps();

    // Queues a key change; false (nothing queued) for an unknown key name.
    static bool InjectKey(std::string_view name, bool down);
    static void InjectKey(KeyCode key, bool down);
    // Id 0 acts as the mouse (moves it, then presses or releases the left
    // button); other ids act as fingers.
    static void InjectPointer(const PointerEvent& event);
    static void InjectMouseButton(int button, bool down);  // at the current mouse position
    // Changes a pad; pads up to that index are connected as needed.
    static void InjectGamepadButton(int pad, GamepadButton button, bool down);
    static void InjectGamepadAxis(int pad, GamepadAxis axis, float value);
    static void InjectAcceleration(const glm::vec3& g);

    // Forgets every state, queued event, control and subscriber (World::Reset
    // does this through the InputSystem).
    static void Reset();

private:
    friend class InputSystem;

    // The frame's input step, before SDL events are applied: ends last
    // frame's presses, releases and touches, then applies the injected queue.
    static void BeginFrame();
    static void DispatchSdlEvent(const SDL_Event& event);
    static void ApplyKey(KeyCode key, bool down);
    static void ApplyMouseMove(float x, float y);
    static void ApplyMouseButton(int button, bool down);
    static void ApplyScroll(float x, float y);
    static void ApplyTouch(int touchId, float x, float y, PointerPhase phase);
    static void ApplyPadConnected(int deviceId);
    static void ApplyPadDisconnected(int deviceId);
    static void ApplyPadButton(int deviceId, int button, bool down);
    static void ApplyPadAxis(int deviceId, int axis, float value);
    // The device id of pad index `pad`, connecting injected pads up to it as needed.
    static int InjectedPadDevice(int pad);
};

}  // namespace engine
