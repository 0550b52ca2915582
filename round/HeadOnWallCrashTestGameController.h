#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "round/SpeedRatedRound.h"

// The head-on wall test, the reference crash test: a briefing with the best
// result, the held start, a run-up into a concrete wall, and the end panel
// that rates the impact speed out of 210 km/h.
class HeadOnWallCrashTestGameController : public SpeedRatedRound {
public:
    static constexpr const char* kBestKey = "HeadOnCrashSpeed";

    static engine::Ref<HeadOnWallCrashTestGameController> Instance;

    engine::Ref<engine::Object> InstructionsPanel;  // the briefing panel, shown a second after the start

    HeadOnWallCrashTestGameController();

    void Awake() override;

protected:
    void ShowBriefing() override;

private:
    engine::Sequence ShowBestStars();
};
