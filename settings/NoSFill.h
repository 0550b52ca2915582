#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/controls/Dashboard.h"

// The driving dashboard's nitro gauge: filled to the nitro left in the car
// the dashboard reads. Without a dashboard set it takes the one on its own
// object or the nearest parent.
class NoSFill : public engine::Component {
public:
    engine::Ref<engine::Dashboard> DashboardInputs;
    engine::Ref<engine::UIImage> NoSFILL;  // a Filled image

    void Awake() override;
    void Update() override;
};
