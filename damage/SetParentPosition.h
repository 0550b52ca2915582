#pragma once

#include "platform/core/Component.h"

// Moves its parent to where this object stands (local position and rotation)
// when the scene starts, and puts itself at the parent's origin.
class SetParentPosition : public engine::Component {
public:
    void Start() override;
};
