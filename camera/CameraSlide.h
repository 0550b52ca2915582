#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// An end camera that slides along the world z axis, keeping its own x and y,
// until it stands on the z of endPos. Every frame it stands there it raises
// arrived, whether or not it slid; the log line "gameEnd" reports the end of
// the round once each time it comes to stand there.
class CameraSlide : public engine::Component {
public:
    engine::Ref<engine::Object> startPos;  // where the slide starts in the scene; not used by the slide
    engine::Ref<engine::Object> endPos;    // the object whose z the camera slides to
    bool sliding = false;                  // set by StartSlide and never cleared
    float SlideSpeed = 0.0f;               // world units per game second
    // Raised in every frame update that finds the camera on endPos's z (the
    // first of them before the log line "gameEnd"): a round may count its results then.
    engine::Event<> arrived;

    // Slides to the target from now on, at normal speed (the time scale goes back to 1).
    void StartSlide(engine::Object* target);
    // Slides to the endPos the scene set, at normal speed (the time scale goes back to 1).
    void StartSlide();

    void Update() override;

private:
    bool standsOnTarget_ = false;  // the last frame update found it on endPos's z
};
