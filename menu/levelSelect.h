#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/services/ads/ShowResult.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

// The level selection of the crash tests: one page per test with its name,
// description, best result, stars and rating word, and a select button that
// loads the test. Stars come from the best results the tests save; later
// tests stay locked until the stars of all tests add up to their mark, and a
// locked test opens after a rewarded video. In a test scene PlayNext goes on
// to the test after the one being played.
class levelSelect : public engine::Component {
public:
    // The live level selection, set when it is created.
    static engine::Ref<levelSelect> Instance;

    engine::Ref<engine::Slider> slider;  // page indicator: 0 to pages - 1
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Text> Progress;
    engine::Ref<engine::Text> LevelNumberText;  // "3#"
    engine::Ref<engine::Text> starsRating;       // the rating word, coloured
    engine::Ref<engine::UIImage> level_image;
    engine::Ref<engine::UIImage> SelectButtonImage;
    engine::Ref<engine::Button> previous;
    engine::Ref<engine::Button> next;
    std::shared_ptr<engine::Sprite> fullStar;
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> _select;   // select button of an open test
    std::shared_ptr<engine::Sprite> _watchAd;  // select button of a locked test
    int levelID = 0;                           // the test of the page shown
    // One picture per page; its length is the number of pages, the last one
    // standing for a test still to come.
    std::vector<std::shared_ptr<engine::Sprite>> LevelImages;
    std::vector<engine::Ref<engine::UIImage>> Stars;  // the page's three stars
    engine::Ref<engine::Object> IconblockObj;         // lock icon with the stars it needs
    engine::Ref<engine::Object> AdBlockPanel;         // offers the video when PlayNext meets a locked test
    engine::Ref<engine::Object> progressThings;       // progress and stars of an open test
    engine::Ref<engine::Object> AdsWarning;           // notice that a locked test opens after a video
    engine::Ref<engine::Text> starsReqiuredCountText;  // "4/5": total stars against the mark
    engine::Ref<engine::Text> starsGlobalProgress;     // "4/24": total stars against all the tests can give

    // Page forward or back; the buttons are hidden at the ends.
    void NextLevel();
    void PreviousLevel();
    // The select button: loads the test of the page (after the default video
    // when "ShowAds"), or offers the rewarded video when it is locked; the
    // page still to come does nothing.
    void LoadLevel();
    // Opens the test of the page through the rewarded video; at once when "ShowAds" is false.
    void ShowRewardedAd();
    // From a test scene: the test after the one being played, the last followed
    // by the first; a locked one shows AdBlockPanel instead.
    void PlayNext();

    // Stars of a test, 0 to 3, from its saved best result.
    int LevelStarCount(int levelNumber) const;
    // Stars of every test together.
    int TotalStarsCount() const;
    // Whether the test of the page is locked; shows the lock or the progress to match.
    bool BlockCheck();

    void Awake() override;
    void OnEnable() override;

private:
    int pageCount() const { return static_cast<int>(LevelImages.size()); }
    void GetCurrLevel();
    void DisplayLevel();
    void DefaultLevel();
    void DisplayLevelNumber(int levelNumber);
    void DisplayStarsRating(int starsCount);
    void LoadLevelWithAd();
    void HandleShowResult(engine::ShowResult result);
    static void LoadScene(const std::string& sceneName);
};
