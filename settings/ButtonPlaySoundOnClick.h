#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

// Put beside a button: each click plays an interface sound.
class ButtonPlaySoundOnClick : public engine::Component {
public:
    std::string soundName = "click1";

    void PlaySoundOnClick();

    void Start() override;

private:
    engine::Subscription click_;
};
