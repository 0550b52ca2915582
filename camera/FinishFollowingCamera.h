#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The camera of a driving level's finish that follows a thrown dummy: it
// starts level with the dummy, looks at it and keeps travelling toward
// decreasing x (the way the levels run) at up to SlideSpeed while closing in
// on the dummy's z, distance2target ahead of itself each frame.
class FinishFollowingCamera : public engine::Component {
public:
    engine::Ref<engine::Object> targetPos;  // the object followed
    bool sliding = false;
    float SlideSpeed = 10.0f;      // world units per game second
    float distance2target = 5.0f;  // how far ahead along -x each frame's goal lies

    // Moves to the target's x and follows it from now on.
    void StartFollow(engine::Object* target);
    void StopFollow();

    void Update() override;
};
