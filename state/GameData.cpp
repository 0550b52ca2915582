/*
 * Reads and writes level progress straight through PlayerPrefs, and fetches two promotion images
 * in sequences run by the component. A passed level sets its own flag, and the shared count moves
 * along with that flag. A config call stores its link and starts DownloadInto on one sprite field;
 * that field being null is what keeps the download loop going.
 */
#include "state/GameData.h"

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Sprite.h"
#include "state/GameConstants.h"

using engine::PlayerPrefs;

engine::Ref<GameData> GameData::Instance;

REGISTER_COMPONENT(GameData) {}

void GameData::Awake() { Instance = this; }

int GameData::SuccessfullyPassedLevelCounter() { return PlayerPrefs::GetInt("SuccessfullyPassedLevelCounter", 0); }

void GameData::SetSuccessfullyPassedLevelCounter(int value) {
    PlayerPrefs::SetInt("SuccessfullyPassedLevelCounter", value);
}

void GameData::IncrementSuccessfullyPassedLevelCounter() {
    SetSuccessfullyPassedLevelCounter(SuccessfullyPassedLevelCounter() + 1);
}

std::string GameData::LevelPassedKey(const std::string& levelName) {
    std::string key = GameConstants::IsLevelPassedPref;
    // The pattern has to contain {0}: without it find returns npos and replace throws.
    key.replace(key.find("{0}"), 3, levelName);
    return key;
}

bool GameData::IsLevelPassed(const std::string& levelName) { return PlayerPrefs::GetInt(LevelPassedKey(levelName), 0) != 0; }

void GameData::SetLevelPassed(const std::string& levelName) {
    const std::string key = LevelPassedKey(levelName);
    // The flag guards the count: passing "3" twice and "4" once leaves the count at 2.
    if (PlayerPrefs::GetInt(key, 0) != 0) return;
    PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetInt(GameConstants::LevelsPassedCount, PlayerPrefs::GetInt(GameConstants::LevelsPassedCount, 0) + 1);
}

int GameData::GetLevelsPassedCount() { return PlayerPrefs::GetInt(GameConstants::LevelsPassedCount, 0); }

std::string GameData::LastLoadedLevelID() { return PlayerPrefs::GetString("LastLoadedLevelID", "1"); }

void GameData::SetLastLoadedLevelID(const std::string& levelName) { PlayerPrefs::SetString("LastLoadedLevelID", levelName); }

// Once an image is stored, another call changes just the link, because the loop in DownloadInto
// then ends without a request.
void GameData::SetFreeAppConfig(const std::string& freeAppImageUrl, const std::string& freeAppLink) {
    FreeAppLink = freeAppLink;
    StartSequence(GetFreeAppImage(freeAppImageUrl));
}

void GameData::SetFeatureAppConfig(const std::string& featureAppImageUrl, const std::string& featureAppLink) {
    FeatureAppLink = featureAppLink;
    StartSequence(GetFeatureAppImage(featureAppImageUrl));
}

engine::Sequence GameData::GetFreeAppImage(std::string imgUrl) { return DownloadInto(&GameData::_freeAppImage, imgUrl); }

engine::Sequence GameData::GetFeatureAppImage(std::string imgUrl) {
    return DownloadInto(&GameData::_featureAppImage, imgUrl);
}

// The member pointer lets one loop serve both images. The address is taken by value because the
// sequence outlives the call that started it, and a reference could dangle across the waits.
engine::Sequence GameData::DownloadInto(std::shared_ptr<engine::Sprite> GameData::*field, std::string imgUrl) {
    while (!(this->*field)) {
        std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::Get().DownloadImage(imgUrl);
        // Named first: GCC 12 destroys a capturing lambda written inside co_await twice.
        auto arrived = [request] { return request->isDone; };
        co_await engine::WaitUntil(arrived);
        // A second sequence for the same field may have stored its image meanwhile: the first one kept.
        if (request->ok && !(this->*field)) {
            const engine::RgbaImage& image = request->image;
            this->*field = engine::Sprite::FromRGBA(image.width, image.height, image.pixels.data());
        }
        // Also waited after a success, before the loop condition sees the stored image and ends.
        // After a failure the same address is requested again.
        co_await engine::WaitRealSeconds(5.0);
    }
}
