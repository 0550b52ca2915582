#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "round/CrashReplay.h"

// Keeps the crash round's replay: the world captured after every physics
// step into a CrashReplay that holds the last 20 game seconds. Sits in the
// crash round's interface; the replay player plays what it holds.
class ReplayRecorder : public engine::Component {
public:
    static engine::Ref<ReplayRecorder> Instance;

    CrashReplay& replay() { return replay_; }

    void Awake() override;
    void AfterPhysicsStep() override;

private:
    CrashReplay replay_;
};
