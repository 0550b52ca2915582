/*
 * Registers the three settings by name under the CanvasGroup type; none of them is acted on here.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
