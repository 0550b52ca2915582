#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

// The steps that the rated crash tests share: the briefing stars, the held
// start, the end panel with the crash figures, the delayed rate-us prompt and
// the ways out of the round. Each mode picks its own numbers and texts.
class CrashRoundSteps {
public:
    using StarImages = std::vector<engine::Ref<engine::UIImage>>;

    // Shows or hides an object the scene may leave unset.
    static void Show(engine::Object* object, bool shown);
    // Empties every end-panel star, then every briefing star, then fills the
    // first `count` briefing stars (at most all of them).
    static void ShowBriefingStars(const StarImages& briefing, const StarImages& endPanel,
                                  const std::shared_ptr<engine::Sprite>& emptyStar,
                                  const std::shared_ptr<engine::Sprite>& fullStar, int count);
    // The rated end of a round: the stars and the result lines of the scene's
    // GameEndPanel, the crash figures of speedKmh appended to the three texts
    // ("km/h" and "%"), the panel shown with its "gameEnd" animation, and one
    // more finished round under "SessionLevelsCompleted".
    static void ShowResults(engine::Object* roundEndPanel, int stars, int result, int best, int threeStarsResult,
                            const std::string& unit, float speedKmh, engine::Text* crashSpeed,
                            engine::Text* deformation, engine::Text* survival);
    // The last step of ShowResults on its own, for a mode that writes its own
    // figures: the panel shown with its "gameEnd" animation, and one more
    // finished round under "SessionLevelsCompleted".
    static void ShowEndPanel(engine::Object* roundEndPanel);
    // Holds the car kinematic: after 0.3 game seconds the driving camera goes
    // behind the car, 3 game seconds later the car is released and the pause
    // button and the slider appear. Started by the mode that owns it.
    static engine::Sequence HoldAndRelease(engine::Ref<engine::Rigidbody> car, engine::Ref<engine::Object> pauseBtn,
                                           engine::Ref<engine::Object> rangeSlider);
    // Shows the rate-us panel one second from now, of game time or of real time.
    static engine::Sequence DelayedAd(engine::Ref<engine::Object> rateUsPanel, bool realTime = false);
    // Loads a scene by name through the scene loader; "" reloads the active scene.
    static void LoadScene(const std::string& name);
    // Leaves the round for a scene as LoadScene does, hiding the driving interface first.
    static void LeaveRound(engine::Object* drivingCanvas, const std::string& name);
};
