/*
 * Turns pointer steps into presses on selectables and drags of scroll views. Handle sends each
 * step to PointerDown, PointerMove or PointerUp, which share one Press per pointer id in presses_.
 * Down looks up what lies under the pointer through Reach and Raycast and stores it; Move may hand
 * the press over to the scroll view; Up ends it. Moves and releases without a stored press are
 * ignored.
 */
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UITree.h"

namespace engine {

EventSystem& EventSystem::Install() {
    // Reusing the existing system matters: a second one would also subscribe and handle every
    // pointer step again.
    if (EventSystem* existing = World::Get().GetSystem<EventSystem>()) return *existing;
    auto system = std::make_unique<EventSystem>();
    EventSystem& events = *system;
    World::Get().AddSystem(std::move(system));
    return events;
}

EventSystem::EventSystem() : pointerHeard_(Input::pointerSteps().Subscribe([this](const PointerEvent& e) { Handle(e); })) {}

void EventSystem::OnWorldReset() { presses_.clear(); }

bool EventSystem::Raycast(glm::vec2 screen, UINode& hit) {
    std::vector<UINode> nodes;
    UITree::Build(UITree::ScreenSize(), nodes);
    // Walks the list from its end, where the topmost widgets are, so the first one that catches
    // the point wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->blocksRaycasts) continue;
        bool catches = false;
        for (const Graphic* g : it->object->GetComponents<Graphic>()) catches = catches || (g->enabled() && g->raycastTarget);
        if (catches && it->Hit(screen)) {
            hit = *it;
            return true;
        }
    }
    return false;
}

void EventSystem::Reach(glm::vec2 screen, Selectable*& selectable, ScrollRect*& scroll) {
    selectable = nullptr;
    scroll = nullptr;
    UINode hit;
    if (!Raycast(screen, hit)) return;
    bool decided = false;
    for (Transform* t = &hit.object->transform(); t; t = t->parent()) {
        Object& o = t->object();
        if (!decided) {
            for (Selectable* s : o.GetComponents<Selectable>()) {
                if (!s->enabled()) continue;
                // The first selectable above the hit decides, even a locked one: it covers what lies beneath.
                decided = true;
                if (s->IsInteractable()) selectable = s;
                break;
            }
        }
        // Looked for separately from the selectable, so a list can still be dragged by a locked
        // button inside it. The innermost enabled view wins.
        if (!scroll) {
            if (ScrollRect* view = o.GetComponent<ScrollRect>(); view && view->enabled()) scroll = view;
        }
        // Tested last, so components on the canvas object itself still count before the climb
        // ends.
        if (o.GetComponent<Canvas>() == hit.canvas) break;
    }
}

void EventSystem::Cancel(int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // Both are looked up through refs and checked, since either may have gone while the press
    // lasted.
    if (Selectable* target = it->second.target.get()) target->CancelPress();
    if (ScrollRect* scroll = it->second.scroll.get()) scroll->EndDrag();
    presses_.erase(it);
}

void EventSystem::PointerDown(glm::vec2 screen, int pointerId) {
    // A second press of a pointer whose release never came drops the first without a click.
    Cancel(pointerId);
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
    Reach(screen, selectable, scroll);
    if (!selectable && !scroll) return;
    Press& press = presses_[pointerId];
    press.target = selectable;
    press.scroll = scroll;
    press.start = screen;
    if (selectable) selectable->OnPointerDown(screen);
}

void EventSystem::PointerMove(glm::vec2 screen, int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    Selectable* target = press.target.get();
    ScrollRect* scroll = press.scroll.get();
    // The distance must exceed the threshold: from (100,100), a move to (100,112) is exactly 12
    // pixels and stays a press, while (109,112) is 15 and scrolls.
    if (!press.scrolling && scroll && !(target && target->keepsDrags()) &&
        glm::distance(screen, press.start) > kDragThreshold) {
        press.scrolling = true;
        if (target) target->CancelPress();
        // Forgetting the target makes the handover final: dragging back onto the button and
        // releasing there does not click it.
        press.target = nullptr;
        scroll->BeginDrag(press.start);
    }
    if (press.scrolling) {
        if (scroll) scroll->Drag(screen);
    } else if (target) {
        target->OnPointerDrag(screen);
    }
}

void EventSystem::PointerUp(glm::vec2 screen, int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // Copied and erased before any callback, because a click handler may reset the world or start
    // another press, which changes presses_.
    const Press press = it->second;
    presses_.erase(it);
    if (press.scrolling) {
        if (ScrollRect* scroll = press.scroll.get()) scroll->EndDrag();
        return;
    }
    Selectable* target = press.target.get();
    if (!target) return;
    Selectable* under = nullptr;
    ScrollRect* scroll = nullptr;
    Reach(screen, under, scroll);
    // The second lookup decides the click. A button locked or covered during the press is no
    // longer found, so it gets its release with over false.
    target->OnPointerUp(screen, under == target);
}

void EventSystem::Handle(const PointerEvent& event) {
    const glm::vec2 at{event.x, event.y};
    switch (event.phase) {
        case PointerPhase::Down: PointerDown(at, event.id); break;
        case PointerPhase::Move: PointerMove(at, event.id); break;
        case PointerPhase::Up: PointerUp(at, event.id); break;
    }
}

}  // namespace engine
