#pragma once

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One step of a pointer for the UI: the left mouse button (id 0) or a finger
// (id 1 and up, the same id as its Touch). x and y are pixels from the
// window's top-left corner, y growing downward. A pointer moves only while it
// is down: a touch screen has no hover.
struct PointerEvent {
    int id = 0;
    float x = 0.0f;
    float y = 0.0f;
    PointerPhase phase = PointerPhase::Down;
};

}  // namespace engine
