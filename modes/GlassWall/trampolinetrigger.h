#pragma once

#include "camera/CameraFollow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "round/MissedTrigger.h"

// The volume on the glass test's jump. Every body that enters it makes the
// controller take the car's speed again; the first entry while the driving
// camera is on also hands the view to CamFol and the slide camera, slows the
// world to 0.4 and brings the results five game seconds later. A car that
// can no longer reach the jump (at rest, past it or off the course) ends the
// round the same way, as if it had entered.
class trampolinetrigger : public engine::Component {
public:
    static constexpr float kJumpTimeScale = 0.4f;
    static constexpr double kResultsDelay = 5.0;  // game seconds

    engine::Ref<CameraFollow> CamFol;  // its object starts inactive

    // What an entry does; also the end of a round whose car missed the jump.
    void Enter();

    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;

private:
    engine::Sequence GameEnd();

    MissedTrigger missed_;
    bool entered_ = false;
};
