#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"

// The paint panel's tabs, body colour, tyre-smoke colour and headlight
// colour: the tab being edited is green, the others white.
class PaintModeButtons : public engine::Component {
public:
    engine::Ref<engine::UIImage> BodyColor;
    engine::Ref<engine::UIImage> SmokeColor;
    engine::Ref<engine::UIImage> HeadlightsColor;

    void SelectBodyColor();
    void SelectSmokeColor();
    void SelectHeadlightsColor();

    void Start() override;
};
