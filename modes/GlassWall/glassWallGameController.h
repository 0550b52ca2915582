#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/CarContainer.h"

// The glass-wall jump: the car drives through glass panes onto a
// trampoline-like jump and flies into a wall. The jump's volume takes the
// speed there as the result, rated out of 150 km/h: 50 km/h a star.
class glassWallGameController : public engine::Component {
public:
    static constexpr int kThreeStars = 150;          // km/h
    static constexpr int kPerStar = kThreeStars / 3; // 50 km/h a star
    static constexpr int kAllStarsFrom = 200;        // km/h: three stars from here on, whatever the division says
    static constexpr const char* kBestKey = "JumpSpeed";

    engine::Ref<::CarContainer> CarContainer;
    static engine::Ref<glassWallGameController> Instance;
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    std::vector<engine::Ref<engine::UIImage>> Stars;     // briefing
    std::vector<engine::Ref<engine::UIImage>> EndStars;  // end panel
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> controls;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> rangeSlider;
    engine::Ref<engine::Object> MissionBack;
    engine::Ref<engine::Object> roundEndPanel;
    engine::Ref<engine::Object> rateUsPanel;
    engine::Ref<engine::Text> startRecord;
    float jumpSpeed = 0.0f;  // km/h, measured at every entry of the jump's volume
    engine::Ref<engine::Text> CrashSpeedString;
    engine::Ref<engine::Text> CarDeformString;
    engine::Ref<engine::Text> ChanceToSurviveString;

    void BeginCountDown();
    // A body entered the jump: HUD off, the car's speed taken and saved when it beats the best.
    void Jump();
    // Something hit a pane: one more group of debris goes two game seconds later.
    void WallCrash();
    void ShowRoundStat();
    void Restart();
    void Quit2Garage();
    void Quit2Menu();

    void Awake() override;
    void Start() override;
};
