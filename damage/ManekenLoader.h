#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The menu's dummy on display: stands at SP1 on the very first launch and at
// SP2 afterwards, and shows the model chosen under "Maneken".
class ManekenLoader : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Manekens;  // one per dummy model, in choice order, inactive in the scene
    engine::Ref<engine::Object> SP1;                    // the place on the first launch
    engine::Ref<engine::Object> SP2;                    // the place afterwards

    void Start() override;
};
