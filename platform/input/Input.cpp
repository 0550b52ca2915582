/*
 * Gathers keyboard, mouse, touch, gamepad and injected input into one shared state that the
 * getters read. BeginFrame clears the one-frame flags and then runs the queued injections; the
 * Apply functions change the state, for injected changes as for device events. BeginFrame has to
 * come before the frame's device events, or it would wipe the presses they have just recorded. Key
 * axes are the exception to plain reading: GetAxis itself moves their smoothed value forward in
 * real time.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
// A held key takes a third of a second to bring its axis from 0 to 1.
constexpr float kAxisSensitivity = 3.0f;  // units per real second toward a held key
constexpr float kAxisGravity = 3.0f;      // units per real second back to rest
constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisScale = 0.1f;
constexpr int kInjectedPadDevice = -1000;  // device ids of injected pads count down from here

// held lasts across frames, while down and up collect what happened since the last EndFrame. Both
// can be true together after a quick press and release.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;

    // True when the held state changed.
    bool Set(bool press) {
        // A repeated press of something already held is no change, so it doesn't raise down again.
        if (press == held) return false;
        held = press;
        (press ? down : up) = true;
        return true;
    }
    void EndFrame() { down = up = false; }
};

struct Pad {
    int deviceId = 0;
    std::array<ButtonState, kGamepadButtonCount> buttons{};
    std::array<float, kGamepadAxisCount> axes{};
};

// A smoothed key axis and the devices behind it.
struct KeyAxis {
    std::string_view name;
    KeyCode negative[2];
    KeyCode positive[2];
    GamepadButton negativePad;
    GamepadButton positivePad;
    GamepadAxis stick;
    float stickSign;  // SDL sticks grow downward; the game's "Vertical" grows upward
};

// A row's position here is also its index in State::axes, which is sized from this table and grows
// with it.
constexpr KeyAxis kKeyAxes[] = {
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}, GamepadButton::DPadLeft,
     GamepadButton::DPadRight, GamepadAxis::LeftX, 1.0f},
    {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}, GamepadButton::DPadDown,
     GamepadButton::DPadUp, GamepadAxis::LeftY, -1.0f},
};
constexpr int kKeyAxisCount = static_cast<int>(std::size(kKeyAxes));

struct AxisState {
    float value = 0.0f;
    double lastRealTime = 0.0;
};

// Reset replaces this whole struct, so anything kept here is forgotten with it.
struct State {
    std::array<ButtonState, kKeyCount> keys{};
    std::array<ButtonState, kMouseButtons> mouse{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 scroll{0.0f};
    std::vector<Touch> touches;
    std::vector<Pad> pads;
    glm::vec3 acceleration{0.0f};
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, float, std::less<>> controls;
    std::array<AxisState, kKeyAxisCount> axes{};
    std::vector<std::function<void()>> queue;
    Event<const SDL_Event&> sdlEvents;
    Event<const PointerEvent&> pointerSteps;
    std::set<std::string, std::less<>> reported;
};

// Created on first use, so it is ready even for a call made during static initialisation.
State& state() {
    static State s;
    return s;
}

// Logs a complaint about a name once per run, so a bad name read every frame
// does not flood the log.
void ReportOnce(const std::string& line) {
    // The whole text is the key: the same complaint with another name or number is logged
    // separately.
    if (state().reported.insert(line).second) Log::Line(line);
}

std::optional<KeyCode> NamedKey(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (!key) ReportOnce("Input: unknown key name '" + std::string(name) + "'");
    return key;
}

const ButtonState& Key(KeyCode key) { return state().keys[static_cast<size_t>(key)]; }

// Null for a button outside 0..2, which the getters turn into false.
const ButtonState* MouseButton(int button) {
    return button >= 0 && button < kMouseButtons ? &state().mouse[static_cast<size_t>(button)] : nullptr;
}

const Pad* PadAt(int pad) {
    const auto& pads = state().pads;
    return pad >= 0 && pad < static_cast<int>(pads.size()) ? &pads[static_cast<size_t>(pad)] : nullptr;
}

// The pointer is good only until a pad is added or removed, as either can move the vector's
// elements.
Pad* PadByDevice(int deviceId) {
    for (Pad& p : state().pads) {
        if (p.deviceId == deviceId) return &p;
    }
    return nullptr;
}

int KeyAxisIndex(std::string_view name) {
    for (int i = 0; i < kKeyAxisCount; ++i) {
        if (kKeyAxes[i].name == name) return i;
    }
    return -1;
}

// -1, 0 or 1 from the keys and d-pads of the axis.
float KeyTarget(const KeyAxis& axis) {
    bool negative = Key(axis.negative[0]).held || Key(axis.negative[1]).held;
    bool positive = Key(axis.positive[0]).held || Key(axis.positive[1]).held;
    for (const Pad& p : state().pads) {
        negative = negative || p.buttons[static_cast<size_t>(axis.negativePad)].held;
        positive = positive || p.buttons[static_cast<size_t>(axis.positivePad)].held;
    }
    // Opposite directions held together cancel to 0, even when one comes from a key and the other
    // from a d-pad.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// The stick pushed furthest over all pads, rescaled past the dead zone.
float StickValue(const KeyAxis& axis) {
    float best = 0.0f;
    for (const Pad& p : state().pads) {
        const float v = p.axes[static_cast<size_t>(axis.stick)] * axis.stickSign;
        const float magnitude = std::abs(v);
        if (magnitude <= kStickDeadZone) continue;
        // Rescaling makes the value start from 0 at the edge of the dead zone instead of jumping
        // to 0.19. A reading of 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and a full push still
        // gives 1.
        const float scaled = std::copysign(std::min(1.0f, (magnitude - kStickDeadZone) / (1.0f - kStickDeadZone)), v);
        if (std::abs(scaled) > std::abs(best)) best = scaled;
    }
    return best;
}

// Compares by size and keeps the sign: 0.5 and -0.8 give -0.8. On a tie the first argument wins,
// which for the axes is the keys' value.
float Further(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// Moves the smoothed value over the real time since it was last moved, with
// the keys as they were during that time.
void Integrate(int index) {
    // Works on the time since this axis was last moved, so several reads in one frame don't speed
    // it up.
    AxisState& a = state().axes[static_cast<size_t>(index)];
    const double now = Time::realtimeSinceStartup();
    // The clamp keeps a long pause, or the first call with lastRealTime still 0, from counting as
    // one huge step.
    const float dt = std::clamp(static_cast<float>(now - a.lastRealTime), 0.0f, Time::kMaxFrameStep);
    a.lastRealTime = now;
    const float target = KeyTarget(kKeyAxes[index]);
    if (target == 0.0f) {
        const float step = kAxisGravity * dt;
        // Stops exactly at 0 instead of swinging past it: from 0.5, a step of 0.3 leaves 0.2, and
        // a step of 0.6 leaves 0.
        a.value = std::abs(a.value) <= step ? 0.0f : a.value - std::copysign(step, a.value);
        return;
    }
    // Reversing starts from rest, so steering left after right answers at once.
    if (a.value * target < 0.0f) a.value = 0.0f;
    a.value = std::clamp(a.value + target * kAxisSensitivity * dt, -1.0f, 1.0f);
}

// A held control, a mouse axis or an unknown name (0, logged once) has its
// value at once; a key axis gives its index instead.
std::optional<float> DirectAxis(std::string_view name, int& keyAxis) {
    // Looked up first, so a held control hides a mouse or key axis of the same name, and any other
    // name becomes a valid axis while it is held.
    if (auto c = state().controls.find(name); c != state().controls.end()) return c->second;
    if (name == "Mouse X") return state().mouseDelta.x * kMouseAxisScale;
    // Mouse positions grow downward, so the sign is turned to make upward movement positive.
    if (name == "Mouse Y") return -state().mouseDelta.y * kMouseAxisScale;
    keyAxis = KeyAxisIndex(name);
    // An empty result tells the caller to work out the axis from keyAxis, which is valid only in
    // this case.
    if (keyAxis >= 0) return std::nullopt;
    ReportOnce("Input: unknown axis '" + std::string(name) + "'");
    return 0.0f;
}

void Enqueue(std::function<void()> change) { state().queue.push_back(std::move(change)); }

}  // namespace

// ---- keyboard ------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return Key(key).held; }
bool Input::GetKeyDown(KeyCode key) { return Key(key).down; }
bool Input::GetKeyUp(KeyCode key) { return Key(key).up; }

bool Input::GetKey(std::string_view name) {
    auto key = NamedKey(name);
    // An unknown name gives an empty key, which short-circuits to false.
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    auto key = NamedKey(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    auto key = NamedKey(name);
    return key && GetKeyUp(*key);
}

// ---- mouse and touch ------------------------------------------------------------

bool Input::GetMouseButton(int button) {
    const ButtonState* b = MouseButton(button);
    return b && b->held;
}

bool Input::GetMouseButtonDown(int button) {
    const ButtonState* b = MouseButton(button);
    return b && b->down;
}

bool Input::GetMouseButtonUp(int button) {
    const ButtonState* b = MouseButton(button);
    return b && b->up;
}

glm::vec2 Input::mousePosition() { return state().mousePosition; }
glm::vec2 Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        // The message holds the index and the touch count, so each such pair is logged once.
        ReportOnce("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

// ---- axes -----------------------------------------------------------------------

float Input::GetAxis(std::string_view name) {
    int index = -1;
    if (auto direct = DirectAxis(name, index)) return *direct;
    // Brings the value up to this moment before it is read. The stick is then compared unsmoothed,
    // so it answers without the ramp.
    Integrate(index);
    return Further(state().axes[static_cast<size_t>(index)].value, StickValue(kKeyAxes[index]));
}

float Input::GetAxisRaw(std::string_view name) {
    int index = -1;
    if (auto direct = DirectAxis(name, index)) return *direct;
    // Doesn't call Integrate, so raw reads leave the smoothed value alone.
    return Further(KeyTarget(kKeyAxes[index]), StickValue(kKeyAxes[index]));
}

// ---- gamepads -------------------------------------------------------------------

int Input::gamepadCount() { return static_cast<int>(state().pads.size()); }

bool Input::GetGamepadButton(int pad, GamepadButton button) {
    const Pad* p = PadAt(pad);
    return p && p->buttons[static_cast<size_t>(button)].held;
}

bool Input::GetGamepadButtonDown(int pad, GamepadButton button) {
    const Pad* p = PadAt(pad);
    return p && p->buttons[static_cast<size_t>(button)].down;
}

bool Input::GetGamepadButtonUp(int pad, GamepadButton button) {
    const Pad* p = PadAt(pad);
    return p && p->buttons[static_cast<size_t>(button)].up;
}

float Input::GetGamepadAxis(int pad, GamepadAxis axis) {
    const Pad* p = PadAt(pad);
    return p ? p->axes[static_cast<size_t>(axis)] : 0.0f;
}

glm::vec3 Input::acceleration() { return state().acceleration; }

// ---- virtual controls -------------------------------------------------------------

void Input::SetControl(const std::string& name, float value) {
    // Refuses infinities as well as NaN. A value set earlier under this name stays held.
    if (!std::isfinite(value)) {
        Log::Line("Input.SetControl: " + name + " refused a value that is not a number");
        return;
    }
    state().controls[name] = value;
}

void Input::ReleaseControl(const std::string& name) { state().controls.erase(name); }

bool Input::IsControlHeld(std::string_view name) { return state().controls.contains(name); }

float Input::GetControl(std::string_view name) {
    auto c = state().controls.find(name);
    return c == state().controls.end() ? 0.0f : c->second;
}

// ---- listeners --------------------------------------------------------------------

Event<const SDL_Event&>& Input::sdlEvents() { return state().sdlEvents; }

Event<const PointerEvent&>& Input::pointerSteps() { return state().pointerSteps; }

void Input::DispatchSdlEvent(const SDL_Event& event) { state().sdlEvents.Raise(event); }

// ---- injection --------------------------------------------------------------------

bool Input::InjectKey(std::string_view name, bool down) {
    // The name is resolved now, not when the queue runs, so the caller learns at once whether it
    // was known.
    auto key = KeyCodeFromName(name);
    if (!key) return false;
    InjectKey(*key, down);
    return true;
}

void Input::InjectKey(KeyCode key, bool down) {
    Enqueue([key, down] { ApplyKey(key, down); });
}

void Input::InjectPointer(const PointerEvent& e) {
    // Id 0 goes through the mouse functions, which keep the mouse state and touch 0 in step. The
    // move comes first so that a press or release happens at the new position.
    if (e.id == 0) {
        Enqueue([e] {
            ApplyMouseMove(e.x, e.y);
            if (e.phase != PointerPhase::Move) ApplyMouseButton(0, e.phase == PointerPhase::Down);
        });
    } else {
        Enqueue([e] { ApplyTouch(e.id, e.x, e.y, e.phase); });
    }
}

void Input::InjectMouseButton(int button, bool down) {
    Enqueue([button, down] { ApplyMouseButton(button, down); });
}

void Input::InjectGamepadButton(int pad, GamepadButton button, bool down) {
    if (pad < 0) return;
    // The pad is looked up when the queue runs, so a missing pad gets connected in the next
    // BeginFrame and gamepadCount doesn't change at this call.
    Enqueue([pad, button, down] { ApplyPadButton(InjectedPadDevice(pad), static_cast<int>(button), down); });
}

void Input::InjectGamepadAxis(int pad, GamepadAxis axis, float value) {
    if (pad < 0) return;
    Enqueue([pad, axis, value] { ApplyPadAxis(InjectedPadDevice(pad), static_cast<int>(axis), value); });
}

int Input::InjectedPadDevice(int pad) {
    while (gamepadCount() <= pad) ApplyPadConnected(kInjectedPadDevice - gamepadCount());
    return state().pads[static_cast<size_t>(pad)].deviceId;
}

void Input::InjectAcceleration(const glm::vec3& g) {
    // Stays in force on later frames until another injection or Reset.
    Enqueue([g] { state().acceleration = g; });
}

// ---- the frame's update -------------------------------------------------------------

void Input::BeginFrame() {
    State& s = state();
    // The smoothed axes catch up with last frame under last frame's keys.
    for (int i = 0; i < kKeyAxisCount; ++i) Integrate(i);
    for (auto& k : s.keys) k.EndFrame();
    for (auto& b : s.mouse) b.EndFrame();
    for (auto& p : s.pads) {
        for (auto& b : p.buttons) b.EndFrame();
    }
    s.mouseDelta = glm::vec2(0.0f);
    s.scroll = glm::vec2(0.0f);
    // A touch that ended last frame has been readable as Ended for that frame and can go now.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    // Fingers still down start the frame at rest; this frame's moves then mark them Moved and add
    // up their deltas.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // Taken out before it runs, so a change that makes a listener inject more input adds to a
    // fresh queue for the next frame and doesn't disturb this loop.
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (auto& change : queue) change();
}

void Input::ApplyKey(KeyCode key, bool down) { state().keys[static_cast<size_t>(key)].Set(down); }

void Input::ApplyMouseMove(float x, float y) {
    State& s = state();
    const glm::vec2 p(x, y);
    // Adds up all moves in the frame: going from x 10 to 14 and then to 20 gives a delta of 10.
    s.mouseDelta += p - s.mousePosition;
    s.mousePosition = p;
    ApplyTouch(0, x, y, PointerPhase::Move);  // a no-op unless the left button holds touch 0 down
}

void Input::ApplyMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    State& s = state();
    // Set is true only for a real change, so a repeated left press doesn't start touch 0 again.
    // The other buttons never make a touch.
    if (s.mouse[static_cast<size_t>(button)].Set(down) && button == 0) {
        ApplyTouch(0, s.mousePosition.x, s.mousePosition.y, down ? PointerPhase::Down : PointerPhase::Up);
    }
}

void Input::ApplyScroll(float x, float y) { state().scroll += glm::vec2(x, y); }

void Input::ApplyTouch(int touchId, float x, float y, PointerPhase phase) {
    auto& touches = state().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [touchId](const Touch& t) { return t.fingerId == touchId; });
    const glm::vec2 p(x, y);
    if (phase == PointerPhase::Down) {
        // At most one entry per finger is kept. The new press goes to the end, matching the order
        // in which fingers went down.
        if (it != touches.end()) touches.erase(it);  // lifted and pressed again within one frame
        touches.push_back(Touch{touchId, p, glm::vec2(0.0f), TouchPhase::Began});
    } else {
        // Drops moves and releases of a finger that isn't down, which includes plain mouse
        // movement without the left button. Such steps don't reach pointerSteps.
        if (it == touches.end() || it->phase == TouchPhase::Ended) return;  // never went down
        it->deltaPosition += p - it->position;
        it->position = p;
        // A release overrides Began, so a tap that starts and ends within one frame reads only as
        // Ended. A move leaves Began standing, so the start of a drag isn't lost.
        if (phase == PointerPhase::Up) it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    }
    // Raised after the touch list is updated, so a listener that reads the touches sees this step
    // already in them.
    state().pointerSteps.Raise(PointerEvent{touchId, x, y, phase});
}

void Input::ApplyPadConnected(int deviceId) {
    // Connecting a device id twice keeps the existing pad and its state.
    if (!PadByDevice(deviceId)) state().pads.push_back(Pad{deviceId});
}

void Input::ApplyPadDisconnected(int deviceId) {
    // Pads after the removed one move down an index, so an index shouldn't be kept across a
    // disconnection.
    std::erase_if(state().pads, [deviceId](const Pad& p) { return p.deviceId == deviceId; });
}

void Input::ApplyPadButton(int deviceId, int button, bool down) {
    Pad* p = PadByDevice(deviceId);
    if (p && button >= 0 && button < kGamepadButtonCount) p->buttons[static_cast<size_t>(button)].Set(down);
}

void Input::ApplyPadAxis(int deviceId, int axis, float value) {
    Pad* p = PadByDevice(deviceId);
    if (p && axis >= 0 && axis < kGamepadAxisCount) {
        // The triggers are the last axes in GamepadAxis, so one comparison finds both. A value of
        // -0.2 becomes 0 on a trigger and stays -0.2 on a stick.
        const bool trigger = axis >= static_cast<int>(GamepadAxis::TriggerLeft);
        p->axes[static_cast<size_t>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    }
}

// The set of logged complaints goes too, so a bad name is reported again afterwards.
void Input::Reset() { state() = State{}; }

}  // namespace engine
