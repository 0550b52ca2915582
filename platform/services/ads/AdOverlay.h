#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {

class Text;

// The full-screen ad on screen, built in code under "/AdOverlay": a dark
// panel over everything that catches every press, the ad's title, a countdown
// of real seconds ("Countdown") and a close button ("Close"). It tells the
// AdNetwork once when it closes, by itself at the end or by the button.
class AdOverlay : public Component {
public:
    // Builds the overlay, kept across scene changes, to run seconds of real time.
    static AdOverlay* Create(const std::string& title, float seconds);

    // The close button: ends the ad now.
    void Close();
    // Real seconds left before the ad ends by itself.
    float remainingSeconds() const { return remaining_; }

    void Update() override;

private:
    void ShowRemaining();

    Subscription closeHeard_;  // the close button's presses, for as long as the overlay lives
    Ref<Text> countdown_;
    float remaining_ = 0.0f;
    bool closed_ = false;
};

}  // namespace engine
