#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

// A camera that trails its target: it eases toward a point distance metres
// behind the target's heading and height metres up, closing about two thirds
// of the gap every smoothTime game seconds (so a sudden turn or jump of the
// target swings it round gently), and looks at the target lookHeight metres
// above its origin.
class SmoothFollowCamera : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float distance = 8.0f;     // m behind
    float height = 3.0f;       // m above
    float lookHeight = 1.0f;   // m above the target's origin
    float smoothTime = 0.35f;  // game seconds; 0: no easing

    void LateUpdate() override;
};
