/*
 * Keeps one program-wide list of enabled lights: enabling appends a light, disabling or destroying
 * removes it, and sun() and all() read the list. Its order is the order of enabling, so a light
 * switched off and on again moves to the end.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<const char*, LightType> values[] = {{"Directional", LightType::Directional},
                                                                   {"Point", LightType::Point}};
};

namespace {

std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

REGISTER_COMPONENT(Light) {
    type.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows)
        .Field("shadowDistance", &Light::shadowDistance);
}

Light* Light::sun() {
    for (Light* l : Enabled()) {
        if (l->lightType == LightType::Directional) return l;
    }
    return nullptr;
}

// Returns the live list, so enabling or disabling a light while looping over it invalidates the
// loop's iterators.
const std::vector<Light*>& Light::all() { return Enabled(); }

void Light::OnEnable() { Enabled().push_back(this); }

void Light::OnDisable() { std::erase(Enabled(), this); }

// Removes a light destroyed while still enabled, so the list keeps no dangling pointer.
Light::~Light() { std::erase(Enabled(), this); }

}  // namespace engine
