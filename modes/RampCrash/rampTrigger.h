#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// The volume on the ramp: every body that enters it pushes the far plane of
// cam out to 250 m, so that the scenery beyond the landing stays in view
// during the jump.
class rampTrigger : public engine::Component {
public:
    static constexpr float kJumpFarPlane = 250.0f;  // metres

    engine::Ref<engine::Camera> cam;

    void OnTriggerEnter(engine::Collider& other) override;
};
