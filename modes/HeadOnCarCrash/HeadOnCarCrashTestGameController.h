#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/CarCustomizer.h"
#include "round/CarContainer.h"

// The head-on car crash test: the player's car and an oncoming car of the
// same model, driven by the computer, run at each other. 35 m apart the
// round takes the player's speed, hands the view to the end camera and slows
// the world to a tenth; ten real seconds later the end panel rates the speed
// out of 150 km/h.
class HeadOnCarCrashTestGameController : public engine::Component {
public:
    static constexpr int kThreeStars = 150;       // km/h shown as the three-star mark
    static constexpr int kPerStar = 50;           // km/h a star
    static constexpr int kStarsCappedFrom = 200;  // km/h from which the count is set to 3
    static constexpr float kPreCrashDistance = 35.0f;    // m between the cars
    static constexpr float kEndCamAhead = 25.0f;         // m along z ahead of the player's car
    static constexpr float kSlowMotion = 0.1f;           // time scale of the collision
    static constexpr double kResultsDelay = 10.0;        // real seconds from the pre-crash step to the results
    static constexpr float kDistanceLogStep = 10.0f;     // m the distance moves between two "Distance: " lines
    static constexpr const char* kBestKey = "HeadOnCarCrashSpeed";

    engine::Ref<::CarContainer> CarContainer;
    static engine::Ref<HeadOnCarCrashTestGameController> Instance;
    engine::Ref<engine::CarCustomizer> CE;
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> control;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> roundEndPanel;
    engine::Ref<engine::Object> rateUsPanel;
    engine::Ref<engine::Text> CrashSpeedString;
    engine::Ref<engine::Text> CarDeformString;
    engine::Ref<engine::Text> ChanceToSurviveString;
    engine::Ref<engine::Text> bestResult;
    engine::Ref<engine::Object> distanceSlider;
    engine::Ref<engine::Object> DrivingCanvas;
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    std::vector<engine::Ref<engine::UIImage>> Stars;     // briefing
    std::vector<engine::Ref<engine::UIImage>> EndStars;  // end panel
    engine::Ref<engine::Object> endCam;                  // inactive until the pre-crash step
    bool preCrashCalled = false;
    float crashSpeed = 0.0f;  // km/h, the player's speed at the pre-crash step

    // The briefing's start: shows the driving interface and holds the car for the countdown.
    void GameStart();
    // The cars are close: freezes the speed, the end camera takes over, slow motion.
    void PreCrash();
    // Rates crashSpeed on the end panel and saves it as the best if it is.
    void ShowRoundStat();
    void Restart();
    void Back2Garage();
    void Quit2Menu();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Sequence CinCam();
    engine::Sequence Countdown();
    engine::Sequence DelayedGameEnd();
    // Metres between the player's car and the oncoming car; none while either is missing.
    std::optional<float> CarsDistance() const;
    engine::Object* PlayerCar() const;

    std::optional<float> loggedDistance_;  // m in the last "Distance: " line
};
