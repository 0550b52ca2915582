#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {
class Sprite;
}

// The level progress kept in the preferences store, and the two promoted-app
// records (image and store link) that the remote configuration fills in.
// The static operations go straight to the store and need no instance.
class GameData : public engine::Component {
public:
    // The live instance; set when the component is created, never cleared.
    static engine::Ref<GameData> Instance;

    std::shared_ptr<engine::Sprite> _freeAppImage;  // null until downloaded
    std::string FreeAppLink;
    std::shared_ptr<engine::Sprite> _featureAppImage;  // null until downloaded
    std::string FeatureAppLink;

    // Successes since the last rate-us popup ("SuccessfullyPassedLevelCounter").
    static int SuccessfullyPassedLevelCounter();
    static void SetSuccessfullyPassedLevelCounter(int value);
    static void IncrementSuccessfullyPassedLevelCounter();

    // Whether the level with that scene name ("1" to "15") was ever passed.
    static bool IsLevelPassed(const std::string& levelName);
    // Marks the level passed; a level counts once however often it is passed.
    static void SetLevelPassed(const std::string& levelName);
    static int GetLevelsPassedCount();
    // Scene name of the last level chosen ("1" on a fresh install).
    static std::string LastLoadedLevelID();
    static void SetLastLoadedLevelID(const std::string& levelName);
    // "IsLevelPassed" followed by the scene name as it is ("IsLevelPassed10").
    static std::string LevelPassedKey(const std::string& levelName);

    // Stores the link at once, then downloads the image (retrying every 5 s of real time).
    void SetFreeAppConfig(const std::string& freeAppImageUrl, const std::string& freeAppLink);
    void SetFeatureAppConfig(const std::string& featureAppImageUrl, const std::string& featureAppLink);
    std::shared_ptr<engine::Sprite> GetFreeAppSprite() const { return _freeAppImage; }
    std::shared_ptr<engine::Sprite> GetFeatureAppSprite() const { return _featureAppImage; }

    void Awake() override;

private:
    engine::Sequence GetFreeAppImage(std::string imgUrl);
    engine::Sequence GetFeatureAppImage(std::string imgUrl);
    // Until the field holds an image: download it, wait 5 real seconds, repeat.
    engine::Sequence DownloadInto(std::shared_ptr<engine::Sprite> GameData::*field, std::string imgUrl);
};
