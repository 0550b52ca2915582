#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class DrivingCamera;
class Object;
}  // namespace engine

// Keeps its object level and turned the way its target is heading (about the
// vertical only), turning at most turnRate degrees a second (0: at once):
// a weathervane, a compass, a sign that points the way the car goes. The
// target is target, or, without one, the car the driving camera follows.
class HeadingFollower : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::DrivingCamera> camera;
    float turnRate = 0.0f;       // degrees a second
    float headingOffset = 0.0f;  // degrees added to the target's heading

    void LateUpdate() override;
};
