#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

// The panel that rates a finished crash test: up to three stars with a
// one-word verdict, and the current and best result against the mode's
// three-star mark. The modes work the numbers out and hand them over.
class GameEndPanel : public engine::Component {
public:
    engine::Ref<engine::Text> StarsResultText;
    engine::Ref<engine::Text> CurrAndBestResultText;
    std::vector<engine::Ref<engine::UIImage>> StarsImages;  // three
    std::shared_ptr<engine::Sprite> emptyStar;
    std::shared_ptr<engine::Sprite> fullStar;
    static engine::Ref<GameEndPanel> Instance;

    // Fills the first starsCount stars and sets the verdict; a count outside
    // 0..3 leaves the verdict as it is.
    void SetStars(int starsCount);
    // "result: 147/210km/h\nbest: 190/210km/h".
    void PrintCurrentAndBestResult(int currResult, int bestResult, int threeStarsResult, const std::string& addition);

    void Awake() override;
};
