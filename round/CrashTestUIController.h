#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

// The wall crash test's briefing stars and end panel: the best speed earns a
// briefing star per 66 km/h and reads "best/200 km/h"; the end panel rates a
// run a star per 70 km/h, three at the most.
class CrashTestUIController : public engine::Component {
public:
    static constexpr int kThreeStars = 200;     // km/h, the mark the results are read against
    static constexpr int kBriefingPerStar = 66; // km/h a briefing star
    static constexpr int kEndPerStar = 70;      // km/h a star on the end panel

    static engine::Ref<CrashTestUIController> Instance;
    engine::Ref<engine::Object> roundEndPanel;  // with an animator
    engine::Ref<engine::Object> rateUsPanel;
    engine::Ref<engine::Text> startRecord;
    engine::Ref<engine::Text> CrashSpeedString;       // the caption stays; "km/h" values are appended
    engine::Ref<engine::Text> CarDeformString;        // the caption stays; "%" values are appended
    engine::Ref<engine::Text> ChanceToSurviveString;  // the caption stays; "%" values are appended
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    std::vector<engine::Ref<engine::UIImage>> Stars;     // briefing
    std::vector<engine::Ref<engine::UIImage>> EndStars;  // end panel

    // Fills and shows the end panel from whole-number values (km/h, %, m, %);
    // the rate-us panel follows 1 s of game time later. flewDist is not shown.
    void ShowRoundStat(float speed, float deformValue, float flewDist, float chance);

    void Awake() override;
    void Start() override;
};
