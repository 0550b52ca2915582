#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "round/MissedTrigger.h"

// The volume at the obstacle of the side-impact, two-car side-impact and
// ramp tests. The first body to enter it reports the impact to the round of
// the active scene, chosen by the scene's name; seven real seconds later it
// brings the results at normal speed and locks the car. In a scene of no
// such round it only locks the car. A car that can no longer reach the
// volume (at rest, past it or off the course) ends the round the same way,
// as if it had entered.
class ImpactTrigger : public engine::Component {
public:
    static constexpr double kResultsDelay = 7.0;  // real seconds from the impact to the results

    bool triggered = false;

    // What the first entry does; also the end of a round whose car missed the volume.
    void Enter();

    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;

private:
    enum class Step { Impact, ShowRoundStat };
    // Runs the step on the round of the active scene, if it has one.
    static void CallRound(Step step);
    engine::Sequence GameEnd();

    MissedTrigger missed_;
};
