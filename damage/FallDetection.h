#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Notices a thrown dummy's first landing on a "Plane"-tagged object and tells
// whoever listens (a driving level's finish zone ends the level on it). A
// disabled detector ignores contacts (the engine calls no disabled component).
class FallDetection : public engine::Component {
public:
    static engine::Event<> landed;  // raised on every detector's first landing

    bool FirstCol = false;  // the dummy has landed

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
