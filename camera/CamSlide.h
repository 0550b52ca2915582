#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The scene's slide camera: slides along the world z axis, keeping its own x
// and y, to a point DistanceToManeken short of a target (the thrown dummy or
// the car). The first frame it stands on the target's z after a StartSlide it
// raises arrived, then reports the end of the round with the log line "gameEnd".
class CamSlide : public engine::Component {
public:
    // The scene's slide camera; set when it is created.
    static engine::Ref<CamSlide> Instance;

    engine::Ref<engine::Object> startPos;  // where the slide starts in the scene; not used by the slide
    engine::Ref<engine::Object> endPos;    // the slide's target
    bool sliding = false;                  // set by StartSlide and never cleared
    float SlideSpeed = 0.0f;               // world units per game second
    float DistanceToManeken = 5.0f;        // world units the camera stays short of the target along z
    // Raised in the frame update of the arrival, before the log line "gameEnd":
    // a round may rate the run then.
    engine::Event<> arrived;

    // Makes target the slide's goal and moves it DistanceToManeken toward
    // smaller z at once; the time scale is left as it is.
    void StartSlide(engine::Object* target);

    void Awake() override;
    void Update() override;

private:
    // A StartSlide has not yet been answered by an arrival.
    bool arrivalDue_ = false;
};
