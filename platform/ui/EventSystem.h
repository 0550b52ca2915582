#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/UINode.h"

namespace engine {

class Object;
class ScrollRect;
class Selectable;
struct PointerEvent;

// Routes pointer presses to the interface: a press goes to the topmost
// widget under it that catches presses (the canvas with the highest sorting
// order first, then later siblings over earlier ones), and from there to the
// first button or slider at or above that widget. A press on a button that is
// not interactable goes nowhere: it neither clicks it nor anything beneath.
// A press that drags further than kDragThreshold inside a scroll view scrolls
// it instead (sliders keep their drags). The mouse is pointer 0, fingers are
// the others; each pointer has its own press.
class EventSystem : public EngineSystem {
public:
    static constexpr float kDragThreshold = 12.0f;  // pixels

    // The world's event system, added to the world when it has none; it then
    // hears every pointer step of the input module. Call it outside a frame
    // (the runner at start, tests in SetUp).
    static EventSystem& Install();

    // Pointer steps in screen pixels (y down from the top-left corner).
    void PointerDown(glm::vec2 screen, int pointerId = 0);
    void PointerMove(glm::vec2 screen, int pointerId = 0);
    void PointerUp(glm::vec2 screen, int pointerId = 0);
    void Handle(const PointerEvent& event);

    // The topmost widget catching presses at a screen point, placed as it is
    // now; false when the point is on no such widget.
    static bool Raycast(glm::vec2 screen, UINode& hit);

    EventSystem();
    SystemOrder order() const override { return SystemOrder::UiEvents; }
    void OnWorldReset() override;

private:
    struct Press {
        Ref<Selectable> target;
        Ref<ScrollRect> scroll;
        glm::vec2 start{0.0f};
        bool scrolling = false;
    };
    // Ends a pointer's press without a click.
    void Cancel(int pointerId);
    // What a press at that point would reach: the interactable selectable
    // (nullptr when none or when the first one above the hit is locked) and
    // the scroll view it lies in.
    static void Reach(glm::vec2 screen, Selectable*& selectable, ScrollRect*& scroll);

    std::map<int, Press> presses_;
    Subscription pointerHeard_;
};

}  // namespace engine
