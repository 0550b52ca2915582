/*
 * Keeps a shared list of enabled lamps, which DayNightCycle walks to call Switch on each.
 */
#include "scenery/NightLamp.h"

#include "platform/core/Object.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(NightLamp) {}

namespace {
// The local static is built on first use, so it does not depend on the initialisation order of
// other files.
std::vector<NightLamp*>& Enabled() {
    static std::vector<NightLamp*> lamps;
    return lamps;
}
}  // namespace

const std::vector<NightLamp*>& NightLamp::all() { return Enabled(); }

void NightLamp::Awake() {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) glow_ = mesh->material()->emission;
}

void NightLamp::OnEnable() { Enabled().push_back(this); }

void NightLamp::OnDisable() { std::erase(Enabled(), this); }

// Leaves no dangling pointer in the list; erasing a lamp already removed does nothing.
NightLamp::~NightLamp() { std::erase(Enabled(), this); }

void NightLamp::Switch(bool on) {
    if (on == on_) return;
    on_ = on;
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->instanceMaterial()->emission = on ? glow_ : glm::vec3(0.0f);
    for (engine::Light* light : gameObject().GetComponentsInChildren<engine::Light>(true)) light->SetEnabled(on);
}
