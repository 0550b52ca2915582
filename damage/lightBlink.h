#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// Blinking lamps: all together, or the even and the odd ones in turn, for as
// long as the object lives. A lamp is on while its object is active.
class lightBlink : public engine::Component {
public:
    int i = 0;
    float blinkTime = 0.5f;  // game seconds of each phase
    std::vector<engine::Ref<engine::Object>> blinkLight;
    bool alternateBlink = false;

    void Start() override;

private:
    engine::Sequence Blink();
    // Lamps at even indices to evenOn, the odd ones to oddOn.
    void Show(bool evenOn, bool oddOn);
};
