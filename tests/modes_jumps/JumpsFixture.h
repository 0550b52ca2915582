#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tests/round/HeadOnWallFixture.h"

// The game's own ramp, glass-wall and many-walls scenes, loaded headless
// from the build list with the car saved under "carName".
class JumpsTest : public RoundTest {
protected:
    static bool Load(const std::string& scene, const std::string& carName = "sedan") {
        return LoadGameScene(scene, carName);
    }
    // How many of the three stars under the panel show the full star.
    static int FullStars(const std::string& panel) {
        int full = 0;
        for (int i = 1; i <= 3; ++i) {
            engine::Object* o = Find(panel + "/Stars/Star" + std::to_string(i));
            auto* star = o ? o->GetComponent<engine::UIImage>() : nullptr;
            if (star && star->sprite && star->sprite->name() == "star_full") ++full;
        }
        return full;
    }
    static constexpr const char* kBriefing = "/Canvas/Briefing/Panel";
    static constexpr const char* kEndPanel = "/Canvas/EndPanel/Panel";
};
