#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"
#include "round/MissedTrigger.h"

// The many-walls test: the car drives through a row of breakable walls. The
// volume before the first wall slows the world and pulls the camera in; once
// the car has all but stopped, the end camera slides along the row, and when
// it arrives the walls broken are counted from what lies under FractureRoot
// and rated, 4 walls a star. This mode picks and holds the player's car from
// its own list.
class ManyWallsCTGameController : public engine::Component {
public:
    static constexpr int kWallsPerStar = 4;
    static constexpr int kAllStarsFrom = 16;       // walls: three stars from here on, whatever the division says
    static constexpr int kThreeStarsResult = 13;   // walls, the panel's mark
    static constexpr float kWallTimeScale = 0.3f;  // from the volume before the walls
    static constexpr float kSlowedTimeScale = 0.7f;
    static constexpr float kSlowedSpeed = 30.0f;   // km/h: below it the world runs at kSlowedTimeScale
    static constexpr float kStoppedSpeed = 3.0f;   // km/h: below it the end sequence starts
    static constexpr const char* kBestKey = "WallsCrashed";

    engine::Ref<engine::CarCustomizer> CE;
    static engine::Ref<ManyWallsCTGameController> Instance;
    engine::Ref<engine::CarController> car;  // the chosen car, found when the controller is created
    bool triggered = false;                  // the car has passed the volume before the walls
    bool gameEnd = false;                    // the end sequence has started
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> control;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> DrivingCamera;  // carries the driving camera
    engine::Ref<engine::Object> GameEndCam;     // carries a CameraSlide; starts inactive
    engine::Ref<engine::Object> roundEndPanel;
    engine::Ref<engine::Object> SlowMoButton;   // shown from the walls until the end camera
    engine::Ref<engine::Object> rateUsPanel;
    std::vector<engine::Ref<engine::Object>> cars;  // one inactive car per model, named like the car
    int CrashedWallsCount = 0;  // walls hit so far; the count of broken walls once the results are out
    int TotalWallsCount = 0;    // walls in the row
    engine::Ref<engine::Text> CrashSpeedString;
    engine::Ref<engine::Text> CarDeformString;
    engine::Ref<engine::Text> ChanceToSurviveString;
    engine::Ref<engine::Text> bestResult;
    bool statsShown = false;
    engine::Ref<engine::Object> FractureRoot;  // every broken wall leaves its pieces in one child of it
    engine::Ref<engine::Object> distanceSlider;
    engine::Ref<engine::Object> DrivingCanvas;
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    std::vector<engine::Ref<engine::UIImage>> Stars;     // briefing
    std::vector<engine::Ref<engine::UIImage>> EndStars;  // end panel
    float crashSpeed = 0.0f;  // km/h at the volume before the walls

    void GameStart();
    // A body entered the volume before the walls; again at every entry.
    void WallCollision();
    // The end camera stands at its end point: the walls are counted at every
    // call, the results shown at the first. Heard from GameEndCam's CameraSlide
    // and from the scene's slide camera while this controller is enabled.
    void ShowRoundStat();
    void Restart();
    void Back2Garage();
    void Quit2Menu();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Subscribes ShowRoundStat to the arrivals of both end cameras there are now.
    void HearTheEndCameras();

    engine::Sequence CinCam();
    engine::Sequence Countdown();
    engine::Sequence DelayedGameEnd();

    engine::Subscription endCameraArrival_;
    MissedTrigger offTheCourse_;  // the car thrown off the course past the walls
    engine::Subscription slideCameraArrival_;
};
