/*
 * Shows which paint tab is active by recolouring all three images on each selection, so the
 * previous tab need not be remembered. Start selects the body tab, which gives the panel a defined
 * state before the first press.
 */
#include "garage/PaintModeButtons.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(PaintModeButtons) {
    type.Field("BodyColor", &PaintModeButtons::BodyColor)
        .Field("SmokeColor", &PaintModeButtons::SmokeColor)
        .Field("HeadlightsColor", &PaintModeButtons::HeadlightsColor)
        .Method("SelectBodyColor", &PaintModeButtons::SelectBodyColor)
        .Method("SelectSmokeColor", &PaintModeButtons::SelectSmokeColor)
        .Method("SelectHeadlightsColor", &PaintModeButtons::SelectHeadlightsColor);
}

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

void Mark(engine::UIImage* chosen, engine::UIImage* other, engine::UIImage* third) {
    // A missing image is skipped, so the remaining tabs still get their colours.
    for (engine::UIImage* image : {other, third}) {
        if (image) image->color = kWhite;
    }
    if (chosen) chosen->color = kGreen;
}

}  // namespace

void PaintModeButtons::Start() { SelectBodyColor(); }

void PaintModeButtons::SelectBodyColor() { Mark(BodyColor, SmokeColor, HeadlightsColor); }

void PaintModeButtons::SelectSmokeColor() { Mark(SmokeColor, BodyColor, HeadlightsColor); }

void PaintModeButtons::SelectHeadlightsColor() { Mark(HeadlightsColor, BodyColor, SmokeColor); }
