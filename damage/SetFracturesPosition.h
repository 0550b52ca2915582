#pragma once

#include "platform/core/Component.h"

// Lines the generated pieces of the wall or pane on its object up with the
// whole when the scene starts.
class SetFracturesPosition : public engine::Component {
public:
    void Start() override;
};
