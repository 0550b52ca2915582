/*
 * Start settles the look of one grid button from saved progress: a closed or coming-soon item is
 * disabled and goes no further, while an open one gets its number, sprites and frame. A press
 * starts a sequence that records the choice, plays the selection effects and then loads directly
 * or by way of the video callback, so both routes end in LoadScene. Items hold no references to
 * each other; the last-loaded frame stays unique because a press searches the scene for the other
 * items. The interstitial count is kept in PlayerPrefs, so it outlives the scene.
 */
#include "menu/TestRangeItem.h"

#include "ads/BannerAdsScript.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ads/VideoAds.h"
#include "platform/ui/Button.h"
#include "state/GameData.h"
#include "state/SceneLoader.h"

namespace {

constexpr int kLevelCount = 15;
constexpr const char* kVideoPlacement = "levelfinish";
constexpr const char* kVideoCountKey = "levelfinishcount";  // video results since the last interstitial
constexpr double kSelectSeconds = 1.2;

// The number of a driving level "1" to "15"; 0 for any other name.
int LevelNumber(const std::string& name) {
    // Whole strings are compared instead of parsed, so "01", "16" and "3b" all give 0 and no parse
    // error can arise.
    for (int n = 1; n <= kLevelCount; ++n) {
        if (name == std::to_string(n)) return n;
    }
    return 0;
}

}  // namespace

REGISTER_COMPONENT(TestRangeItem) {
    type.Field("ComingSoon", &TestRangeItem::ComingSoon)
        .Field("Closed", &TestRangeItem::Closed)
        .Field("LevelNumBackImage", &TestRangeItem::LevelNumBackImage)
        .Field("LevelNumText", &TestRangeItem::LevelNumText)
        .Field("ComingSoonSprite", &TestRangeItem::ComingSoonSprite)
        .Field("ClosedSprite", &TestRangeItem::ClosedSprite)
        .Field("PassedBackSprite", &TestRangeItem::PassedBackSprite)
        .Field("NotPassedBackSprite", &TestRangeItem::NotPassedBackSprite)
        .Field("PassedNumberSprite", &TestRangeItem::PassedNumberSprite)
        .Field("NotPassedNumberSprite", &TestRangeItem::NotPassedNumberSprite)
        .Field("LevelSceneName", &TestRangeItem::LevelSceneName)
        .Field("Content", &TestRangeItem::Content)
        .Field("LastLoadedLevelFrame", &TestRangeItem::LastLoadedLevelFrame)
        .Field("logoAnimator", &TestRangeItem::logoAnimator)
        .Method("LoadLevel", &TestRangeItem::LoadLevel)
        .Method("TurnOffSelectedLevelFrame", &TestRangeItem::TurnOffSelectedLevelFrame);
}

void TestRangeItem::Awake() {
    // Start chooses the button's sprite through this reference, so it has to be found first;
    // without an image those steps are skipped.
    mainButtonImage_ = gameObject().GetComponent<engine::UIImage>();
    if (mainButtonImage_) mainButtonImage_->SetEnabled(true);
}

void TestRangeItem::IsLevelClosed() {
    const int n = LevelNumber(LevelSceneName);
    if (n == 0) return;  // a name of the scene's own keeps the scene's value
    // Level "4" compares the count with 3: two levels passed leave it closed, three open it.
    Closed = GameData::GetLevelsPassedCount() < n - 1;
}

void TestRangeItem::Start() {
    // Runs before the test below because it may overwrite the Closed value set in the scene.
    IsLevelClosed();
    if (ComingSoon || Closed) {
        if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = false;
        if (Content) Content->SetActive(false);
        // ComingSoon wins when both flags are set.
        if (mainButtonImage_) mainButtonImage_->sprite = ComingSoon ? ComingSoonSprite : ClosedSprite;
        return;
    }
    if (LevelNumText) {
        // Pads a single digit only: "7" is shown as "07", while "12" and names that are not
        // numbers stay as they are.
        const bool oneDigit = LevelSceneName.size() == 1 && LevelSceneName[0] >= '0' && LevelSceneName[0] <= '9';
        LevelNumText->text = (oneDigit ? "0" : "") + LevelSceneName;
    }
    const bool passed = GameData::IsLevelPassed(LevelSceneName);
    if (mainButtonImage_) mainButtonImage_->sprite = passed ? PassedBackSprite : NotPassedBackSprite;
    if (LevelNumBackImage) LevelNumBackImage->sprite = passed ? PassedNumberSprite : NotPassedNumberSprite;
    if (LastLoadedLevelFrame) LastLoadedLevelFrame->SetActive(GameData::LastLoadedLevelID() == LevelSceneName);
}

void TestRangeItem::LoadLevel() { StartSequence(LoadLevelAfterAnim()); }

void TestRangeItem::TurnOffSelectedLevelFrame() {
    if (LastLoadedLevelFrame) LastLoadedLevelFrame->SetActive(false);
}

void TestRangeItem::ResetSelectedLevelFrame() {
    for (TestRangeItem* item : engine::Object::FindObjectsOfType<TestRangeItem>(true)) item->TurnOffSelectedLevelFrame();
}

engine::Sequence TestRangeItem::LoadLevelAfterAnim() {
    // Recorded before the wait and the video, so the choice stands even if the load never follows.
    GameData::SetLastLoadedLevelID(LevelSceneName);
    engine::Analytics::CustomEvent(LevelSceneName + " level loading");
    // Read at the press and kept across the wait, so a setting that changes meanwhile does not
    // affect this load.
    const bool showAds = engine::RemoteSettings::GetBool("ShowAds", true);
    if (logoAnimator) logoAnimator->Play("Select");
    engine::SoundManager::PlayUISound("levelselect");
    // Clears the frames of all items found, this one included, so its own frame must be switched
    // on afterwards.
    ResetSelectedLevelFrame();
    if (LastLoadedLevelFrame) LastLoadedLevelFrame->SetActive(true);
    co_await engine::WaitRealSeconds(kSelectSeconds);
    if (!showAds) {
        LoadScene();
        co_return;
    }
    // The level is asked for once, after the video: asked for before it as
    // well, the second request could start a level that had finished loading over again.
    engine::Ref<TestRangeItem> self = this;
    // The result may arrive when this item is gone; the captured Ref then tests false and nothing
    // is loaded.
    engine::VideoAds::Show(kVideoPlacement, [self](engine::ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void TestRangeItem::HandleShowResult(engine::ShowResult) {
    // Finished, skipped and failed alike.
    const int count = engine::PlayerPrefs::GetInt(kVideoCountKey, 0);
    // Results that find 0 or 1 store 1 or 2; the third finds 2, resets the count and asks for the
    // interstitial.
    if (count == 2) {
        engine::PlayerPrefs::SetInt(kVideoCountKey, 0);
        if (BannerAdsScript::Instance) BannerAdsScript::Instance->InterstitialWrapper();
    } else {
        engine::PlayerPrefs::SetInt(kVideoCountKey, count + 1);
    }
    LoadScene();
}

void TestRangeItem::LoadScene() const {
    if (!SceneLoader::Instance) {
        engine::Log::Line("[TestRangeItem] no SceneLoader in this scene; " + LevelSceneName + " is not loaded");
        return;
    }
    SceneLoader::Instance->LoadLevelByName(LevelSceneName);
}
