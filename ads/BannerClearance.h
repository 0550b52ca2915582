#pragma once

#include "platform/core/Component.h"

// Keeps the interface of its canvas clear of the banner at the top of the
// screen: while the run's banner is on screen, the canvas leaves the
// banner's height free along its top edge, so that no button or caption sits
// under the banner (which catches the presses on it).
class BannerClearance : public engine::Component {
public:
    void Update() override;
};
