#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// Seats the chosen dummy model in a car: when the scene starts it hides every
// model and shows the one whose index is stored under "Maneken".
class CarManekenLoad : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Manekens;  // one per dummy model, in choice order

    void Start() override;
};
