/*
 * Writes the rating of a finished round into the images and texts the scene assigns. It computes
 * no rating itself: callers reach it through Instance, set in Awake, and pass the star count and
 * results ready-made. The two methods are independent and may be called in either order.
 */
#include "round/GameEndPanel.h"

#include <glm/vec4.hpp>

#include "platform/scene/TypeRegistry.h"

engine::Ref<GameEndPanel> GameEndPanel::Instance;

REGISTER_COMPONENT(GameEndPanel) {
    type.Field("StarsResultText", &GameEndPanel::StarsResultText)
        .Field("CurrAndBestResultText", &GameEndPanel::CurrAndBestResultText)
        .Field("StarsImages", &GameEndPanel::StarsImages)
        .Field("emptyStar", &GameEndPanel::emptyStar)
        .Field("fullStar", &GameEndPanel::fullStar);
}

void GameEndPanel::Awake() { Instance = this; }

void GameEndPanel::SetStars(int starsCount) {
    // Stars past the count keep the sprite they have, so the row should be empty beforehand. A
    // count above the number of images fills them all.
    for (int i = 0; i < starsCount && i < static_cast<int>(StarsImages.size()); ++i) {
        if (StarsImages[i]) StarsImages[i]->sprite = fullStar;
    }
    struct Verdict {
        const char* text;
        glm::vec4 color;
    };
    // The star count is the index, so 0 picks the first entry and 3 picks "excellent".
    static const Verdict verdicts[] = {{"not successfull", {1, 0, 0, 1}},
                                       {"poor", {1, 0, 0, 1}},
                                       {"good", {1, 0.92f, 0.016f, 1}},
                                       {"excellent", {0, 1, 0, 1}}};
    // Keeps the index inside the four verdicts; the stars above are filled even when no verdict
    // text is set.
    if (starsCount < 0 || starsCount > 3 || !StarsResultText) return;
    StarsResultText->text = verdicts[starsCount].text;
    StarsResultText->color = verdicts[starsCount].color;
}

void GameEndPanel::PrintCurrentAndBestResult(int currResult, int bestResult, int threeStarsResult,
                                             const std::string& addition) {
    if (!CurrAndBestResultText) return;
    // Both lines share one mark, so the current and best results read against the same target and
    // unit.
    const std::string mark = "/" + std::to_string(threeStarsResult) + addition;
    CurrAndBestResultText->text =
        "result: " + std::to_string(currResult) + mark + "\nbest: " + std::to_string(bestResult) + mark;
}
