#pragma once

#include "camera/CameraFollow.h"
#include "round/SpeedRatedRound.h"
#include "platform/core/Ref.h"

// The ramp jump: the car runs up a huge ramp, flies, lands and drives on into
// the volume at the end of the landing zone, whose ImpactTrigger takes the
// speed there as the result ("RampImpactSpeed", out of 210 km/h) and brings
// the results seven real seconds later. At the impact an outside camera takes
// over from the driving camera and the slide camera follows the car.
class RampCrashTestGameController : public SpeedRatedRound {
public:
    static constexpr const char* kBestKey = "RampImpactSpeed";

    static engine::Ref<RampCrashTestGameController> Instance;

    engine::Ref<::CameraFollow> CamFol;  // looks at the car after the impact; its object starts inactive

    RampCrashTestGameController();

    // The round's impact, then the view leaves the driving camera for CamFol
    // (when a driving camera is on) and the slide camera starts after the car.
    void Impact();

    void Awake() override;
};
