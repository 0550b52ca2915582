#pragma once

#include "camera/StartEnd.h"
#include "platform/core/Component.h"

// A volume that switches the scene's driving camera as a body enters it:
// start to the top view, end back to the third-person view.
class topCamTrigger : public engine::Component {
public:
    StartEnd triggerType = StartEnd::start;

    void OnTriggerEnter(engine::Collider& other) override;
};
