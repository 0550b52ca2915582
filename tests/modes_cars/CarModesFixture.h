#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tests/round/HeadOnWallFixture.h"

// A car crash-test scene of the game run headless in process, under its own
// name, so that the impact trigger picks its round as in the game.
class CarModesTest : public RoundTest {
protected:
    static bool LoadGameScene(const std::string& scene, const std::string& carName = "sedan") {
        engine::PlayerPrefs::SetString("carName", carName);
        engine::SceneManager::Get().SetBuildList({{scene, engine::AppPaths::Asset("scenes/" + scene + ".json")}});
        if (!engine::SceneManager::Get().LoadScene(scene)) return false;
        Frames(1);
        return true;
    }
    static std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
    static bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }
    // How many of these images show the full star.
    static int FullStars(const std::vector<engine::Ref<engine::UIImage>>& images,
                         const std::shared_ptr<engine::Sprite>& fullStar) {
        int n = 0;
        for (engine::UIImage* image : images) n += image->sprite == fullStar ? 1 : 0;
        return n;
    }
};
