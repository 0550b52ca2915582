#pragma once

#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tests/support/GameWorldTest.h"

// The game's own crash-test scenes (or a scene of the data folder), run
// headless in frames of 1/60 s of real time.
class RoundTest : public GameWorldTest {
protected:
    // Loads a scene of the game's build with the car saved under "carName" and runs its first frame.
    static bool LoadGameScene(const std::string& scene, const std::string& carName = "sedan") {
        engine::PlayerPrefs::SetString("carName", carName);
        std::vector<std::string> errors;
        if (!engine::SceneManager::Get().LoadBuildList(engine::AppPaths::Asset("build.json"), errors)) return false;
        if (!engine::SceneManager::Get().LoadScene(scene)) return false;
        Frames(1);
        return true;
    }
    static bool LoadHeadOnWall(const std::string& carName = "sedan") { return LoadGameScene("HeadOnCrashTest", carName); }
    // Loads a scene file of the data folder.
    static bool LoadData(const std::string& file) {
        if (!LoadFile("data", std::string(CRASHTEST_TEST_DATA) + "/" + file)) return false;
        Frames(1);
        return true;
    }

    static std::string Text(const std::string& path) {
        engine::Object* o = Find(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    static bool Shown(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }
    // How many of these images show the full star.
    static int FullStars(const std::vector<engine::Ref<engine::UIImage>>& images,
                         const std::shared_ptr<engine::Sprite>& fullStar) {
        int n = 0;
        for (engine::UIImage* image : images) n += image && image->sprite == fullStar ? 1 : 0;
        return n;
    }
};
