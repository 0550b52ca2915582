/*
 * Keeps the enabled Sky components in the order they were enabled and hands out the newest;
 * disabling that one brings back the one enabled before it.
 */
#include "platform/render/Sky.h"

#include <algorithm>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

std::vector<Sky*>& Enabled() {
    static std::vector<Sky*> skies;
    return skies;
}

}  // namespace

REGISTER_COMPONENT(Sky) {
    type.Field("topColor", &Sky::topColor)
        .Field("horizonColor", &Sky::horizonColor)
        .Field("groundColor", &Sky::groundColor)
        .Field("ambientIntensity", &Sky::ambientIntensity)
        .Field("cloudCover", &Sky::cloudCover)
        .Field("hills", &Sky::hills)
        .Field("hillColor", &Sky::hillColor)
        .Field("fog", &Sky::fog)
        .Field("fogColor", &Sky::fogColor)
        .Field("fogStart", &Sky::fogStart)
        .Field("fogEnd", &Sky::fogEnd);
}

const Sky& Sky::current() {
    static const Sky defaults;
    return Enabled().empty() ? defaults : *Enabled().back();
}

void Sky::OnEnable() { Enabled().push_back(this); }

void Sky::OnDisable() { std::erase(Enabled(), this); }

// A Sky destroyed while still enabled must not leave its pointer behind for current() to follow;
// after OnDisable() the erase simply finds nothing.
Sky::~Sky() { std::erase(Enabled(), this); }

}  // namespace engine
