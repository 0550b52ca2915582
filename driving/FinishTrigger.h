#pragma once

#include "camera/FinishFollowingCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Subscription.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"

// The finish zone of a driving level. While the player drives, the level's
// wrong-way sign shows whenever the car moves toward larger x (the levels run
// toward decreasing x). Any body entering the volume slows the world, takes
// the camera to the top view and hides the driving HUD; once the player's car
// has rolled to a stop, or AutoEndTimer seconds of real time later at the
// latest, the passed popup follows 2 s later, once.
class FinishTrigger : public engine::Component {
public:
    static constexpr float kFinishTimeScale = 0.4f;     // slow motion on entering
    static constexpr float kSlowCarTimeScale = 0.7f;    // the car below kSlowCarKmh in the zone
    static constexpr float kSlowCarKmh = 30.0f;
    static constexpr float kStoppedKmh = 3.0f;          // the car counts as stopped: the level ends
    static constexpr float kPopupDelaySeconds = 2.0f;   // real time from the end to the popup
    static constexpr float kStandingJitterMetres = 0.001f;  // a physics step's x change that is no move
    static constexpr float kDummyLandedEndSeconds = 0.1f;  // the end timer a thrown dummy's landing starts

    static engine::Ref<FinishTrigger> Instance;  // the live finish zone

    bool triggered = false;        // a body has entered the zone
    bool gameEnd = false;          // the end popup is on its way
    engine::Ref<engine::Object> SlidingCamera;  // the thrown dummy's follow camera, if the level has one; hidden at start
    engine::Ref<FinishFollowingCamera> _slidingCamera;  // its component, for the dummy's throw
    float AutoEndTimer = 10.0f;    // real seconds from entering to the end at the latest
    bool DoNotChangeCamera = false;  // the level keeps its driving view at the finish
    bool ManekenEnd = false;       // stopping the car ends nothing; only a timer does (the thrown dummy's levels)

    // Ends the level `time` real seconds from now unless it has ended already.
    void StartEndTimerCoroutine(float time);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence EndTimer(float time);
    engine::Sequence DelayedEndPopup();

    engine::Ref<engine::CarController> car;
    engine::Ref<engine::DrivingCamera> DrivingCam;
    engine::Ref<engine::Object> _wrongWaySign;
    bool _checkForWrongWay = false;
    float car_previous_Xpos = 0.0f;
    engine::Subscription dummyLanded_;
};
