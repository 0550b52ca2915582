#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"

// The on-screen countdown before a test: the digits 3, 2, 1 a real second
// apart with a beep each, then "GO" and the third-person view. The silent
// form counts the player back in after a pause.
class CountdownTimer : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> numerical;  // index 0 shows 1, 1 shows 2, 2 shows 3
    engine::Ref<engine::UIImage> timerIcon;

    void StartCountdown();
    void PauseCountdown();

    void Start() override;

private:
    engine::Sequence Timer(bool with_sound);
};
