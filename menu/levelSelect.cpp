#include "menu/levelSelect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec4.hpp>

#include "menu/BlockAdPanel.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ads/VideoAds.h"
#include "state/SceneLoader.h"

namespace {

// One crash test of the selection, in the order the player meets them.
struct CrashLevel {
    const char* scene;
    const char* name;
    const char* description;
    const char* bestKey;      // where the test saves its best result
    bool savedAsFloat;        // speeds in km/h are floats, counts and the wall test's km/h ints
    int starStep;             // one star per this much of the best result
    int progressMark;         // the figure after the slash of the progress text
    const char* unit;         // after the mark
    int requiredStars;        // total stars that open it
};

constexpr std::array<CrashLevel, 8> kLevels{{
    {"WallCrashTest", "crash test", "smash the car against the wall", "CrashTestWallMaxSpeed", false, 66, 200, " km/h", 0},
    {"ManyWallsCrashTest", "wall crash", "destroy as many walls as you can", "WallsCrashed", false, 4, 13, " walls", 0},
    {"GlassWallCrashTest", "jump crash", "avoid glasses on your way and jump into the wall", "JumpSpeed", true, 50, 150, " km/h", 0},
    {"HeadOnCarCrashTest", "Head On Car Crash", "check the car in the head on crash", "HeadOnCarCrashSpeed", true, 50, 150, " km/h", 5},
    {"RampCrashTest", "Ramp Crash", "jump from the insane ramp and get to the finish", "RampImpactSpeed", true, 70, 210, " km/h", 7},
    {"SideImpactCrashTest", "Side Impact Test", "check the car in the side impact test", "SideImpactSpeed", true, 70, 210, " km/h", 9},
    {"HeadOnCrashTest", "Head On Crash", "check the car in the head on collision with a wall", "HeadOnCrashSpeed", true, 70, 210, " km/h", 12},
    {"SideImpact2CarsCrashTest", "side impact 2 cars", "check the car in the side impact with 2 cars", "SideImpact2CarsCrashSpeed", true, 70, 210, " km/h", 15},
}};

const CrashLevel* LevelAt(int levelNumber) {
    return levelNumber >= 0 && levelNumber < static_cast<int>(kLevels.size()) ? &kLevels[static_cast<size_t>(levelNumber)]
                                                                               : nullptr;
}

// The saved best result as a whole number: a float speed truncated toward zero.
int SavedBest(const CrashLevel& level) {
    if (!level.savedAsFloat) return engine::PlayerPrefs::GetInt(level.bestKey, 0);
    return static_cast<int>(std::trunc(engine::PlayerPrefs::GetFloat(level.bestKey, 0.0f)));
}

bool AdsAllowed() { return engine::RemoteSettings::GetBool("ShowAds", true); }

constexpr const char* kRewardedPlacement = "levelopenrewardvideo";

}  // namespace

engine::Ref<levelSelect> levelSelect::Instance;

REGISTER_COMPONENT(levelSelect) {
    type.Field("slider", &levelSelect::slider)
        .Field("Name", &levelSelect::Name)
        .Field("Description", &levelSelect::Description)
        .Field("Progress", &levelSelect::Progress)
        .Field("LevelNumberText", &levelSelect::LevelNumberText)
        .Field("starsRating", &levelSelect::starsRating)
        .Field("level_image", &levelSelect::level_image)
        .Field("SelectButtonImage", &levelSelect::SelectButtonImage)
        .Field("previous", &levelSelect::previous)
        .Field("next", &levelSelect::next)
        .Field("fullStar", &levelSelect::fullStar)
        .Field("emptyStar", &levelSelect::emptyStar)
        .Field("_select", &levelSelect::_select)
        .Field("_watchAd", &levelSelect::_watchAd)
        .Field("LevelImages", &levelSelect::LevelImages)
        .Field("Stars", &levelSelect::Stars)
        .Field("IconblockObj", &levelSelect::IconblockObj)
        .Field("AdBlockPanel", &levelSelect::AdBlockPanel)
        .Field("progressThings", &levelSelect::progressThings)
        .Field("AdsWarning", &levelSelect::AdsWarning)
        .Field("starsReqiuredCountText", &levelSelect::starsReqiuredCountText)
        .Field("starsGlobalProgress", &levelSelect::starsGlobalProgress)
        .Method("NextLevel", &levelSelect::NextLevel)
        .Method("PreviousLevel", &levelSelect::PreviousLevel)
        .Method("LoadLevel", &levelSelect::LoadLevel)
        .Method("ShowRewardedAd", &levelSelect::ShowRewardedAd)
        .Method("PlayNext", &levelSelect::PlayNext);
}

void levelSelect::Awake() { Instance = this; }

void levelSelect::OnEnable() {
    if (starsGlobalProgress) {
        // Against the stars the tests can give: the page still to come gives none.
        starsGlobalProgress->text = std::to_string(TotalStarsCount()) + "/" + std::to_string(std::max(pageCount() - 1, 0) * 3);
    }
    GetCurrLevel();
    engine::Log::Line("levelID: " + std::to_string(levelID));
    if (slider) {
        slider->maxValue = static_cast<float>(std::max(pageCount() - 1, 0));
        slider->SetValue(static_cast<float>(levelID));
    }
    DisplayLevel();
}

void levelSelect::NextLevel() {
    ++levelID;
    DisplayLevel();
}

void levelSelect::PreviousLevel() {
    --levelID;
    DisplayLevel();
}

int levelSelect::LevelStarCount(int levelNumber) const {
    const CrashLevel* level = LevelAt(levelNumber);
    if (!level) return 0;
    return std::clamp(SavedBest(*level) / level->starStep, 0, 3);
}

int levelSelect::TotalStarsCount() const {
    int total = 0;
    // The last page is a test still to come and counts no stars.
    for (int i = 0; i <= pageCount() - 2; ++i) {
        const int stars = LevelStarCount(i);
        engine::Log::Line("levelID: " + std::to_string(i) + "'starscount: " + std::to_string(stars));
        total += stars;
    }
    return total;
}

void levelSelect::GetCurrLevel() {
    const std::string scene = engine::SceneManager::Get().activeSceneName();
    engine::Log::Line("scene name: " + scene);
    const auto it = std::find_if(kLevels.begin(), kLevels.end(),
                                 [&scene](const CrashLevel& level) { return scene == level.scene; });
    levelID = it == kLevels.end() ? 0 : static_cast<int>(it - kLevels.begin());
}

void levelSelect::DefaultLevel() {
    for (const engine::Ref<engine::Text>& text : {Name, Description, Progress}) {
        if (text) text->text = "under construction";
    }
    for (const engine::Ref<engine::UIImage>& star : Stars) {
        if (star) star->sprite = emptyStar;
    }
    // A test still to come has no rating; the word of the page before must not stay.
    if (starsRating) starsRating->text.clear();
}

void levelSelect::DisplayLevelNumber(int levelNumber) {
    if (LevelNumberText) LevelNumberText->text = std::to_string(levelNumber + 1) + "#";
}

void levelSelect::DisplayStarsRating(int starsCount) {
    struct Rating {
        const char* word;
        glm::vec4 color;
    };
    static const Rating ratings[] = {{"not completed", {1, 0, 0, 1}},
                                     {"poor", {1, 0, 0, 1}},
                                     {"good", {1, 0.92f, 0.016f, 1}},
                                     {"excellent", {0, 1, 0, 1}}};
    if (!starsRating || starsCount < 0 || starsCount > 3) return;
    starsRating->text = ratings[starsCount].word;
    starsRating->color = ratings[starsCount].color;
}

void levelSelect::DisplayLevel() {
    DefaultLevel();
    if (next) next->gameObject().SetActive(levelID < pageCount() - 1);
    if (previous) previous->gameObject().SetActive(levelID != 0);
    DisplayLevelNumber(levelID);
    if (slider) slider->SetValue(static_cast<float>(levelID));
    if (level_image && levelID >= 0 && levelID < pageCount()) level_image->sprite = LevelImages[static_cast<size_t>(levelID)];
    BlockCheck();

    const CrashLevel* level = LevelAt(levelID);
    if (!level) return;
    if (Name) Name->text = level->name;
    if (Description) Description->text = level->description;
    const int stars = LevelStarCount(levelID);
    for (int i = 0; i < stars && i < static_cast<int>(Stars.size()); ++i) {
        if (Stars[static_cast<size_t>(i)]) Stars[static_cast<size_t>(i)]->sprite = fullStar;
    }
    if (Progress) {
        Progress->text = "progress: " + std::to_string(SavedBest(*level)) + "/" + std::to_string(level->progressMark) + level->unit;
    }
    DisplayStarsRating(stars);
}

bool levelSelect::BlockCheck() {
    const CrashLevel* level = LevelAt(levelID);
    const int required = level ? level->requiredStars : 0;
    const int total = TotalStarsCount();
    engine::Log::Line("total stars count: " + std::to_string(total) + "\nrequired stars count: " + std::to_string(required));
    const bool locked = total < required;
    if (IconblockObj) IconblockObj->SetActive(locked);
    if (locked && starsReqiuredCountText) {
        starsReqiuredCountText->text = std::to_string(total) + "/" + std::to_string(required);
    }
    if (SelectButtonImage) SelectButtonImage->sprite = locked ? _watchAd : _select;
    if (progressThings) progressThings->SetActive(!locked);
    if (AdsWarning) AdsWarning->SetActive(locked);
    return locked;
}

void levelSelect::LoadLevel() {
    if (BlockCheck()) {
        ShowRewardedAd();
        return;
    }
    // The page of a test still to come has nothing to load, and so no video before it.
    const CrashLevel* level = LevelAt(levelID);
    if (!level) return;
    if (AdsAllowed()) engine::VideoAds::ShowDefault();
    LoadScene(level->scene);
}

void levelSelect::ShowRewardedAd() {
    if (!AdsAllowed()) {
        LoadLevelWithAd();
        return;
    }
    if (!engine::VideoAds::IsReady(kRewardedPlacement)) {
        engine::Log::Line(std::string("Ads not ready for placement '") + kRewardedPlacement + "'");
        return;
    }
    // The result may come after a scene change, when this selection is gone.
    engine::Ref<levelSelect> self = this;
    engine::VideoAds::Show(kRewardedPlacement, [self](engine::ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void levelSelect::HandleShowResult(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished: LoadLevelWithAd(); break;
        case engine::ShowResult::Skipped: engine::Log::Line("The ad was skipped before reaching the end."); break;
        case engine::ShowResult::Failed:
            // From the select button the panel was never shown: show it, so that
            // the player reads why nothing opened.
            if (AdBlockPanel) AdBlockPanel->SetActive(true);
            if (BlockAdPanel::Instance) BlockAdPanel::Instance->NoInternet();
            break;
    }
}

void levelSelect::LoadLevelWithAd() {
    // Level 0 and any number past the tests open the first test.
    const CrashLevel* level = LevelAt(levelID);
    LoadScene(level ? level->scene : kLevels[0].scene);
}

void levelSelect::PlayNext() {
    GetCurrLevel();
    ++levelID;
    // The last test is followed by the first, never by the page still to come.
    if (levelID >= pageCount() - 1) levelID = 0;
    // The lock that matters is the next test's: a test opened through a video
    // is still locked, and the first test after it never is.
    if (BlockCheck()) {
        if (AdBlockPanel) AdBlockPanel->SetActive(true);
        return;
    }
    LoadLevel();
}

void levelSelect::LoadScene(const std::string& sceneName) {
    if (!SceneLoader::Instance) {
        engine::Log::Line("[levelSelect] no SceneLoader in this scene; " + sceneName + " is not loaded");
        return;
    }
    SceneLoader::Instance->LoadLevelByName(sceneName);
}
