#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/scene/CallList.h"
#include "platform/ui/Text.h"

// The checkpoint mission of the drive out of the garage: a chain of
// checkpoints shown one at a time, with a mission caption. The first
// checkpoint's volume lets the traffic go, the last opens the mode choice.
class CPController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> CheckPoints;  // in mission order, inactive in the scene
    engine::Ref<engine::Object> currCP;                    // the active checkpoint, the one the arrows point at
    int CPCounter = 0;                                     // index of the active checkpoint
    static engine::Ref<CPController> Instance;
    engine::Ref<engine::Text> missionText;
    engine::Ref<engine::Object> MissionTextBack;  // the caption's panel, with an animator
    engine::Ref<engine::Object> UICAM;            // the menu's interface camera
    // Called when the player's car reaches the last checkpoint (the scene binds the mode choice).
    engine::CallList onLastCheckpoint;

    // Shows the first checkpoint and the caption "exit the garage".
    void StartCP();
    // Moves the mission on to the next checkpoint.
    void NextCP();

    void Awake() override;

private:
    // Makes cp (or none) the active checkpoint and points the arrows at it.
    void SetCurrent(engine::Object* cp);
};
