#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

// The volume at the obstacle of the side-impact, two-car side-impact and
// ramp tests. The first body to enter it reports the impact to the round of
// the active scene, chosen by the scene's name; seven real seconds later it
// brings the results at normal speed and locks the car. In a scene of no
// such round it only locks the car.
class ImpactTrigger : public engine::Component {
public:
    static constexpr double kResultsDelay = 7.0;  // real seconds from the impact to the results

    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    enum class Step { Impact, ShowRoundStat };
    // Runs the step on the round of the active scene, if it has one.
    static void CallRound(Step step);
    engine::Sequence GameEnd();
};
