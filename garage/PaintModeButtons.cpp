#include "garage/PaintModeButtons.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(PaintModeButtons) {
    type.Field("BodyColor", &PaintModeButtons::BodyColor)
        .Field("SmokeColor", &PaintModeButtons::SmokeColor)
        .Method("SelectBodyColor", &PaintModeButtons::SelectBodyColor)
        .Method("SelectSmokeColor", &PaintModeButtons::SelectSmokeColor);
}

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

void Mark(engine::UIImage* chosen, engine::UIImage* other) {
    if (chosen) chosen->color = kGreen;
    if (other) other->color = kWhite;
}

}  // namespace

void PaintModeButtons::Start() { SelectBodyColor(); }

void PaintModeButtons::SelectBodyColor() { Mark(BodyColor, SmokeColor); }

void PaintModeButtons::SelectSmokeColor() { Mark(SmokeColor, BodyColor); }
