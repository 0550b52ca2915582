#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// An object that removes itself AutoDestrTime game seconds after each enabling.
class SelfDestructionByTimer : public engine::Component {
public:
    float AutoDestrTime = 5.0f;  // game seconds

    void OnEnable() override;

private:
    engine::Sequence DestroyLater();
};
