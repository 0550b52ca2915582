#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// The pause button of a driving scene and its resume: pausing hides the
// driving controls and stops the game; resuming shows an interstitial, brings
// the controls and the third-person view back and lets the game run again
// after 3 real seconds, while the pause countdown shows 3, 2, 1.
class PauseButton : public engine::Component {
public:
    static constexpr int kResumeSeconds = 3;  // real seconds from resume to the game running

    std::vector<engine::Ref<engine::Object>> DriveThings;  // the driving controls hidden during a pause

    // Hides the driving controls and sets the time scale to 0; a resume countdown under way ends.
    void Pause();
    // Shows an ad, the driving controls (never the test drive's car health) and
    // the third-person view, then starts the resume countdown.
    void UnPause();
    // Asks for an interstitial; nothing without the ads component.
    void ShowAd();

private:
    engine::Sequence ResumeCountdown();
};
