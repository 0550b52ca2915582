#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "round/CrashPulse.h"
#include "round/CrashReport.h"

// The crash test's data recorder: once a physics step it reads the velocity of
// the player's car and of its dummy's chest and head (where the seated dummy
// sits in the car, on the ragdoll once it is thrown out), over the last 20 s.
// When the round ends it measures the crash from that trace and the car's
// damage, and saves the report into the test's history (CrashReportHistory).
class CrashDataRecorder : public engine::Component {
public:
    static constexpr float kRecordSeconds = 20.0f;
    static constexpr float kHitG = 2.0f;          // the car's deceleration that marks a hit
    static constexpr float kEventSeconds = 0.25f; // the shortest stretch from the hit that the delta-v covers
    static constexpr float kTraceBefore = 0.5f;   // seconds of the chart before the hit
    static constexpr float kTraceAfter = 2.5f;    // and after it

    engine::Ref<engine::Object> car;  // the car measured; none: the player's car (CarContainer::PlayerCar)
    static engine::Ref<CrashDataRecorder> Instance;

    // Measures the crash recorded so far.
    CrashReport Measure() const;
    // The round ended: measures the crash once and adds it to the history of
    // the active scene; later calls change nothing.
    void Finish();
    // The report Finish made; an unmeasured one before.
    const CrashReport& report() const { return report_; }
    bool finished() const { return finished_; }

    void Awake() override;
    void AfterPhysicsStep() override;

private:
    engine::Object* Car() const;
    void Sample(engine::Object& car);

    CrashPulse car_{0.02f};
    CrashPulse chest_{0.02f};
    CrashPulse head_{0.02f};
    std::vector<double> times_;  // game seconds of each sample
    engine::Ref<engine::Object> sampled_;  // the car the trace is of
    bool thrown_ = false;                  // the trace's dummy is the ragdoll
    int throwSteps_ = 0;                   // steps left whose change of velocity is the throw's
    float mass_ = 0.0f;                    // kg of the car
    CrashReport report_;
    bool finished_ = false;
};
