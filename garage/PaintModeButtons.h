#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"

// The paint panel's two tabs, body colour and tyre-smoke colour: the tab
// being edited is green, the other white.
class PaintModeButtons : public engine::Component {
public:
    engine::Ref<engine::UIImage> BodyColor;
    engine::Ref<engine::UIImage> SmokeColor;

    void SelectBodyColor();
    void SelectSmokeColor();

    void Start() override;
};
