#pragma once

#include "camera/CameraFollow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// The volume on the glass test's jump. Every body that enters it makes the
// controller take the car's speed again; the first entry while the driving
// camera is on also hands the view to CamFol and the slide camera, slows the
// world to 0.4 and brings the results five game seconds later.
class trampolinetrigger : public engine::Component {
public:
    static constexpr float kJumpTimeScale = 0.4f;
    static constexpr double kResultsDelay = 5.0;  // game seconds

    engine::Ref<CameraFollow> CamFol;  // its object starts inactive

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence GameEnd();
};
