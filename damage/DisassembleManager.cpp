/*
 * Turns collisions, explosions and timed calls into steps of the car's parts, which keep their own
 * state; the manager holds only references and the handle of a pending Sway. A collision enters
 * through DisassembleCar, which picks parts by thresholds on x and z and then passes the hit on to
 * CarHealth. The stage getters read the parts' states back as numbers. Start has to run before a
 * hit can cost hit points, because it finds CarHealth.
 */
#include "damage/DisassembleManager.h"

#include <cstdio>
#include <string>

#include "damage/CarHealth.h"
#include "damage/DisassemblePart.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarChassis.h"

REGISTER_COMPONENT(DisassembleManager) {
    type.Field("parts", &DisassembleManager::parts)
        .Field("SwayOnStart", &DisassembleManager::SwayOnStart)
        .Method("DisassembleEverything", &DisassembleManager::DisassembleEverything)
        .Method("SwayInstant", &DisassembleManager::SwayInstant)
        .Method("Sway", &DisassembleManager::Sway)
        .Method("Repair", &DisassembleManager::Repair);
}

namespace engine {
// Fills the references in out from an object keyed by role. A role that the scene leaves out keeps
// what out already held, and an unknown key is reported without stopping the keys after it.
void FieldCodec<DisassembleManager::DisassembleParts>::Read(const nlohmann::json& j, LoadContext& ctx,
                                                              DisassembleManager::DisassembleParts& out) {
    using Parts = DisassembleManager::DisassembleParts;
    // Pairs each key with a pointer to its member, so one loop serves every role. A new part needs
    // an entry here as well as in the error text below.
    static const std::pair<const char*, Ref<DisassemblePart> Parts::*> roles[] = {
        {"backBamper", &Parts::backBamper}, {"frontBamper", &Parts::frontBamper}, {"frontHood", &Parts::frontHood},
        {"backHood", &Parts::backHood},     {"rightDoor", &Parts::rightDoor},     {"leftDoor", &Parts::leftDoor},
        {"leftBackDoor", &Parts::leftBackDoor}, {"rightBackDoor", &Parts::rightBackDoor}};
    if (!j.is_object()) {
        ctx.Error("expected {\"frontBamper\": PATH, ...} with the parts by role");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::Scope scope(ctx, key);
        bool known = false;
        for (const auto& [role, member] : roles) {
            if (key != role) continue;
            FieldCodec<Ref<DisassemblePart>>::Read(value, ctx, out.*member);
            known = true;
        }
        if (!known) {
            ctx.Error("unknown part; expected backBamper, frontBamper, frontHood, backHood, rightDoor, leftDoor, "
                      "leftBackDoor or rightBackDoor");
        }
    }
}
}  // namespace engine

namespace {

// The vector as the log writes it: "(0.0, 0.0, -0.7)".
std::string VectorText(const glm::vec3& v) {
    // snprintf cuts off text longer than the buffer instead of writing past it. A value of -0.66
    // is logged as -0.7.
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}

void Advance(const engine::Ref<DisassemblePart>& part) {
    if (part) part->Disassemble();
}

// Scenes whose every collision costs hit points as one with static scenery.
bool IsFreeRide(const std::string& scene) { return scene == "FREEMODE" || scene == "city"; }

}  // namespace

void DisassembleManager::Start() {
    SwayOnStart = false;
    _chassis = gameObject().GetComponentInChildren<engine::CarChassis>(true);
    _CarHealth = GetComponent<CarHealth>();
}

// The thresholds stack, so a harder hit also reaches the second part of a side. For (-1.2, 0,
// -0.7), z advances only frontBamper, as -0.7 is above -1.0, while x advances both rightDoor and
// rightBackDoor. The y component plays no role in the choice of parts.
void DisassembleManager::DisassembleCar(const glm::vec3& collisionVector, bool collisionWithStaticObject) {
    engine::Log::Line("[DisassembleManager] Disassemble(" + VectorText(collisionVector) + ")");
    const float x = collisionVector.x, z = collisionVector.z;
    if (z <= -0.5f) Advance(parts.frontBamper);
    if (z <= -1.0f) Advance(parts.frontHood);
    if (z >= 0.4f) Advance(parts.backBamper);
    if (z >= 0.6f) Advance(parts.backHood);
    if (x <= -0.5f) Advance(parts.rightDoor);
    if (x <= -1.0f) Advance(parts.rightBackDoor);
    if (x >= 0.5f) Advance(parts.leftDoor);
    if (x >= 1.0f) Advance(parts.leftBackDoor);
    // A car without CarHealth still loses its parts.
    if (!_CarHealth) return;
    if (IsFreeRide(engine::SceneManager::Get().activeSceneName())) collisionWithStaticObject = true;
    _CarHealth->DamageCar(collisionVector, collisionWithStaticObject);
}

// Takes each part to disassembled whatever its state; a part that has already fallen returns at
// once and keeps its running hide timer.
void DisassembleManager::DisassembleEverything() {
    for (DisassemblePart* part : {parts.frontBamper.get(), parts.frontHood.get(), parts.backBamper.get(), parts.backHood.get(),
                                  parts.rightDoor.get(), parts.rightBackDoor.get(), parts.leftDoor.get(),
                                  parts.leftBackDoor.get()}) {
        if (part) part->Disassemble(DisassemblePart::State::disassembled);
    }
}

void DisassembleManager::SwayInstant() {
    // Without this, a direct call during the wait would be followed by a second step when the
    // timer ran out.
    if (sway_) StopSequence(sway_);
    sway_ = 0;
    for (DisassemblePart* part : {parts.frontBamper.get(), parts.frontHood.get(), parts.backBamper.get(), parts.backHood.get(),
                                  parts.rightDoor.get(), parts.rightBackDoor.get(), parts.leftDoor.get(),
                                  parts.leftBackDoor.get()}) {
        if (part) part->Disassemble();
    }
}

void DisassembleManager::Sway() {
    // Calling again during the wait starts the three seconds anew, so repeated calls still give a
    // single step.
    if (sway_) StopSequence(sway_);
    sway_ = StartSequence(SwayLater());
}

engine::Sequence DisassembleManager::SwayLater() {
    co_await engine::WaitRealSeconds(3.0);
    // Cleared first, because SwayInstant would otherwise stop the very sequence it is being called
    // from.
    sway_ = 0;
    SwayInstant();
}

// The enum's own values do not rise with damage (disassembled is 0, sway is 2), so they are mapped
// here instead of being cast.
int DisassembleManager::GetPartStage(const DisassemblePart* part) {
    if (!part) return 0;
    switch (part->currState) {
        case DisassemblePart::State::sway: return 1;
        case DisassemblePart::State::disassembled: return 2;
        case DisassemblePart::State::assembled: return 0;
    }
    return 0;
}

// A swaying bumper (1) and a fallen hood (2) give 3; an empty reference counts as 0.
int DisassembleManager::GetFrontStage() const { return GetPartStage(parts.frontBamper) + GetPartStage(parts.frontHood); }
int DisassembleManager::GetBackStage() const { return GetPartStage(parts.backBamper) + GetPartStage(parts.backHood); }
int DisassembleManager::GetLeftStage() const { return GetPartStage(parts.leftDoor) + GetPartStage(parts.leftBackDoor); }
int DisassembleManager::GetRightStage() const { return GetPartStage(parts.rightDoor) + GetPartStage(parts.rightBackDoor); }

void DisassembleManager::Repair() {
    for (DisassemblePart* part : {parts.backBamper.get(), parts.frontBamper.get(), parts.backHood.get(), parts.frontHood.get(),
                                  parts.rightDoor.get(), parts.leftDoor.get(), parts.leftBackDoor.get(),
                                  parts.rightBackDoor.get()}) {
        if (part) part->Repair();
    }
}
