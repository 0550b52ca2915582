/*
 * Turns one car's gauge readings into text, needle rotation and fill amount each time LateUpdate
 * runs. FindGauges chooses the car and alone touches found_, its memory of the last search. The
 * nitro goes through nitroShare, which looks the car up again by itself. Non-finite speed, rpm or
 * nitro shows as zero.
 */
#include "platform/vehicle/controls/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/controls/VehicleGauges.h"

namespace engine {

std::string Dashboard::GearName(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

VehicleGauges* Dashboard::FindGauges() {
    // A set vehicle is final: if this yields null, the scene is not searched instead.
    if (vehicle) return vehicle->GetComponent<VehicleGauges>();
    if (Component* kept = found_.get(); kept && kept->isActiveAndEnabled()) {
        // Cannot be null: found_ is only ever assigned from a VehicleGauges below.
        auto* gauges = dynamic_cast<VehicleGauges*>(kept);
        // Undriven gauges fall through to a new search, so a car the player takes over replaces
        // them.
        if (gauges->isDrivenByPlayer()) return gauges;
    }
    const std::vector<VehicleGauges*> all = Object::FindObjectsOfType<VehicleGauges>();
    if (all.empty()) {
        found_ = nullptr;
        return nullptr;
    }
    const auto driven = std::find_if(all.begin(), all.end(), [](const VehicleGauges* g) { return g->isDrivenByPlayer(); });
    VehicleGauges* gauges = driven != all.end() ? *driven : all.front();
    found_ = dynamic_cast<Component*>(gauges);
    return gauges;
}

float Dashboard::nitroShare() {
    const VehicleGauges* gauges = FindGauges();
    if (!gauges) return 0.0f;
    const float nitro = gauges->nitroAmount();
    // The finite check comes first because clamp lets NaN through; infinity also gives 0, not 1.
    return std::isfinite(nitro) ? std::clamp(nitro, 0.0f, 1.0f) : 0.0f;
}

void Dashboard::LateUpdate() {
    const VehicleGauges* gauges = FindGauges();
    if (!gauges) return;
    const float speed = gauges->speedKmh();
    if (speedText) speedText->text = std::to_string(std::isfinite(speed) ? std::lround(std::max(speed, 0.0f)) : 0L);
    if (gearText) gearText->text = GearName(gauges->gear());
    if (rpmNeedle) {
        const float rpm = gauges->rpm();
        const float share = maxRpm > 0.0f && std::isfinite(rpm) ? std::clamp(rpm / maxRpm, 0.0f, 1.0f) : 0.0f;
        // With the defaults, 4000 rpm is share 0.5: 210 - 240 * 0.5 = 90 degrees, straight up.
        rpmNeedle->transform().SetLocalEulerAngles({0.0f, 0.0f, minNeedleAngle + (maxNeedleAngle - minNeedleAngle) * share});
    }
    if (nitroFill) nitroFill->fillAmount = nitroShare();
}

REGISTER_COMPONENT(Dashboard) {
    type.Field("vehicle", &Dashboard::vehicle)
        .Field("speedText", &Dashboard::speedText)
        .Field("gearText", &Dashboard::gearText)
        .Field("rpmNeedle", &Dashboard::rpmNeedle)
        .Field("nitroFill", &Dashboard::nitroFill)
        .Field("maxRpm", &Dashboard::maxRpm)
        .Field("minNeedleAngle", &Dashboard::minNeedleAngle)
        .Field("maxNeedleAngle", &Dashboard::maxNeedleAngle);
}

}  // namespace engine
