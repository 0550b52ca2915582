#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/services/ads/ShowResult.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

// One button of the driving-level grid: shows the level's number, whether it
// is passed, locked or coming soon, frames the level loaded last, and loads
// its level after a short selection animation and sound (and, with ads on, a
// video; every third video result is followed by an interstitial). Level "1"
// is always open, level N once N - 1 levels of any numbers are passed.
class TestRangeItem : public engine::Component {
public:
    bool ComingSoon = false;
    bool Closed = false;  // recomputed at the start for the levels "1" to "15"
    engine::Ref<engine::UIImage> LevelNumBackImage;
    engine::Ref<engine::Text> LevelNumText;
    std::shared_ptr<engine::Sprite> ComingSoonSprite;
    std::shared_ptr<engine::Sprite> ClosedSprite;
    std::shared_ptr<engine::Sprite> PassedBackSprite;
    std::shared_ptr<engine::Sprite> NotPassedBackSprite;
    std::shared_ptr<engine::Sprite> PassedNumberSprite;
    std::shared_ptr<engine::Sprite> NotPassedNumberSprite;
    std::string LevelSceneName;
    engine::Ref<engine::Object> Content;               // number and decorations of an open button
    engine::Ref<engine::Object> LastLoadedLevelFrame;  // may be absent
    engine::Ref<engine::Animator> logoAnimator;        // plays "Select"

    // The button: starts loading the level.
    void LoadLevel();
    // Hides this item's frame of the level loaded last.
    void TurnOffSelectedLevelFrame();

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::UIImage> mainButtonImage_;

    void IsLevelClosed();
    static void ResetSelectedLevelFrame();
    engine::Sequence LoadLevelAfterAnim();
    void HandleShowResult(engine::ShowResult result);
    void LoadScene() const;
};
