#pragma once

#include "platform/core/Component.h"

// Scales an interface element up on wider screens, in three steps by the
// aspect ratio of the screen's safe area: normalScale below
// screenRatioIpnone4, middleScale from there, bigScale from screenSizeLimit.
class ScaleController : public engine::Component {
public:
    float screenWidth = 0.0f;   // of the safe area when last measured, pixels
    float screenHeight = 0.0f;
    float normalScale = 1.0f;
    float middleScale = 1.2f;
    float bigScale = 1.3f;
    float screenSizeLimit = 1.7f;
    float screenRatioIpnone4 = 1.5f;

    // Measures the safe area and scales the element for its ratio.
    void SetScale();

    void Start() override;
    void Update() override;
};
