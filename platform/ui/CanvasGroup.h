#pragma once

#include "platform/core/Component.h"

namespace engine {

// Fades and locks a whole branch of a canvas: alpha multiplies every widget
// below it; without interactable its buttons and sliders ignore presses, and
// without blocksRaycasts its widgets let presses through to what lies beneath.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0 transparent to 1 opaque
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
