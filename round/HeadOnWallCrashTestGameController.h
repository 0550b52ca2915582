#pragma once

#include <memory>
#include <vector>

#include "camera/CameraFollow.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/CarContainer.h"

// The head-on wall test, the reference crash test: a briefing with the best
// result, the held start, a run-up into a concrete wall, and the end panel
// that rates the impact speed out of 210 km/h.
class HeadOnWallCrashTestGameController : public engine::Component {
public:
    static constexpr int kThreeStars = 210;          // km/h
    static constexpr int kPerStar = kThreeStars / 3; // 70 km/h a star
    static constexpr const char* kBestKey = "HeadOnCrashSpeed";

    static engine::Ref<HeadOnWallCrashTestGameController> Instance;

    engine::Ref<::CarContainer> CarContainer;
    engine::Ref<::CameraFollow> CameraFollow;
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    std::vector<engine::Ref<engine::UIImage>> Stars;     // briefing
    std::vector<engine::Ref<engine::UIImage>> EndStars;  // end panel
    engine::Ref<engine::Object> InstructionsPanel;
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> controls;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> rangeSlider;
    engine::Ref<engine::Object> MissionBack;
    engine::Ref<engine::Object> rateUsPanel;
    engine::Ref<engine::Object> roundEndPanel;
    engine::Ref<engine::Text> startRecord;
    float jumpSpeed = 0.0f;  // km/h at the impact
    engine::Ref<engine::Text> CrashSpeedString;
    engine::Ref<engine::Text> CarDeformString;
    engine::Ref<engine::Text> ChanceToSurviveString;

    void BeginCountDown();
    void Impact();
    void ShowRoundStat();
    void WallCrash();
    void Restart();
    void Quit2Garage();
    void Quit2Menu();

    void Awake() override;
    void Start() override;

private:
    engine::Sequence ShowBestStars();
};
