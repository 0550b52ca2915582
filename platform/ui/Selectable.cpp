/*
 * Decides whether a widget accepts presses and shows the answer as a tint on its graphic.
 * LateUpdate recomputes the tint from the current state, so changes to interactable, a canvas
 * group or pressed_ need no notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Object.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the widget's own object. One enabled, locked group anywhere above is enough; an
    // unlocked group nearer by does not lift it.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* group : t->object().GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

void Selectable::LateUpdate() {
    Graphic* target = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!target) return;
    // The locked look wins over the pressed one.
    target->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::DescribeFields(ComponentType& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace engine
