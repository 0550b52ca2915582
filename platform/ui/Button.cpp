#include "platform/ui/Button.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerUp(glm::vec2 screen, bool over) {
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(screen, over);
    if (wasPressed && over) Press();
}

REGISTER_COMPONENT(Button) {
    Selectable::DescribeFields(type);
    type.Field("onClick", &Button::onClick);
}

}  // namespace engine
