#pragma once

#include "round/SpeedRatedRound.h"
#include "platform/core/Ref.h"

// The side-impact test against an obstacle of two cars: the round of the
// side-impact test with its own best speed ("SideImpact2CarsCrashSpeed"),
// and the crash in slow motion at 0.4 from the impact on.
class SideImpact2CarsGameController : public SpeedRatedRound {
public:
    static constexpr const char* kBestKey = "SideImpact2CarsCrashSpeed";
    static constexpr float kImpactTimeScale = 0.4f;

    static engine::Ref<SideImpact2CarsGameController> Instance;

    SideImpact2CarsGameController();

    void Awake() override;
};
