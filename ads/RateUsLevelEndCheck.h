#pragma once

#include "platform/core/Component.h"

// Lets the end-of-round rate-us panel stay only on every third finished
// crash test; letting it through starts the count again.
class RateUsLevelEndCheck : public engine::Component {
public:
    void OnEnable() override;
};
