#pragma once

#include "round/SpeedRatedRound.h"
#include "platform/core/Ref.h"

// The side-impact test: the car is driven from a standing start into an
// obstacle set up for a side impact; the speed at the impact trigger is
// rated out of 210 km/h and the best is kept under "SideImpactSpeed".
class SideImpactGameController : public SpeedRatedRound {
public:
    static constexpr const char* kBestKey = "SideImpactSpeed";

    static engine::Ref<SideImpactGameController> Instance;

    SideImpactGameController();

    void Awake() override;
};
