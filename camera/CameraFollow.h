#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// A camera that keeps looking at a target: the crash cameras that watch the
// thrown dummy or the wrecked car.
class CameraFollow : public engine::Component {
public:
    // The object looked at, by its position; none: the camera keeps its heading.
    engine::Ref<engine::Object> target;

    // Each frame, at the target where it is drawn.
    void LateUpdate() override;
};
