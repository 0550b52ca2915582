#pragma once

#include "platform/core/Ref.h"
#include "round/SpeedRatedRound.h"

// The glass-wall jump: the car drives through glass panes onto a
// trampoline-like jump and flies into a wall. The jump's volume takes the
// speed there as the result, rated out of 150 km/h: 50 km/h a star. The car
// keeps its seated dummy.
class glassWallGameController : public SpeedRatedRound {
public:
    static constexpr int kThreeStars = 150;    // km/h
    static constexpr int kAllStarsFrom = 200;  // km/h: three stars from here on, whatever the division says
    static constexpr const char* kBestKey = "JumpSpeed";

    static engine::Ref<glassWallGameController> Instance;

    glassWallGameController();

    // A body entered the jump: HUD off, the car's speed taken and saved when it beats the best.
    void Jump() { Impact(); }

    void Awake() override;

protected:
    void ShowBriefing() override;
};
