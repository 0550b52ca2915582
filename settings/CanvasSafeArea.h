#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// On a screen at least twice as wide as tall, keeps a canvas's rectangle 65
// units clear of the side where a notch sits: the right edge while the device
// is turned landscape-right, the left edge otherwise. Decided once when the
// component is created; the side follows the orientation every frame.
class CanvasSafeArea : public engine::Component {
public:
    static constexpr float kInset = 65.0f;  // canvas units

    engine::Ref<engine::RectTransform> _rectTransform;
    bool _needUpdateSafeArea = false;

    void Awake() override;
    void Update() override;
};
