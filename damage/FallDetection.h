#pragma once

#include "platform/core/Component.h"

// Notices a thrown dummy's first landing on a "Plane"-tagged object; in a
// driving level with a finish zone the landing ends the level. A disabled
// detector ignores contacts (the engine calls no disabled component).
class FallDetection : public engine::Component {
public:
    bool FirstCol = false;  // the dummy has landed

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
