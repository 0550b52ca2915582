#pragma once

#include "platform/scene/CallList.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A button: a press released on it calls onClick, bound in scene files
// ([{"target": PATH, "method": NAME, "arg": ...}]) or added from code.
class Button : public Selectable {
public:
    CallList onClick;

    // Clicks it as the player would; false (and nothing called) when it is not interactable.
    bool Press();

    void OnPointerUp(glm::vec2 screen, bool over) override;
};

}  // namespace engine
