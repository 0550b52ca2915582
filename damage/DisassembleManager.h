#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/scene/FieldCodec.h"

class CarHealth;
class DisassemblePart;

namespace engine {
class CarChassis;
}

// The car's eight detachable parts by role. A strong hit, read from the
// collision vector (car axes: negative z front, positive z back, negative x
// right, positive x left), advances the parts of the hit side one step and
// then takes hit points off the car.
class DisassembleManager : public engine::Component {
public:
    // The parts by role; any may be empty.
    struct DisassembleParts {
        engine::Ref<DisassemblePart> backBamper;
        engine::Ref<DisassemblePart> frontBamper;
        engine::Ref<DisassemblePart> frontHood;
        engine::Ref<DisassemblePart> backHood;
        engine::Ref<DisassemblePart> rightDoor;
        engine::Ref<DisassemblePart> leftDoor;
        engine::Ref<DisassemblePart> leftBackDoor;
        engine::Ref<DisassemblePart> rightBackDoor;
    };

    DisassembleParts parts;
    engine::Ref<engine::CarChassis> _chassis;  // on the car or among its children, found when the scene starts
    bool SwayOnStart = false;                  // cleared when the scene starts
    engine::Ref<CarHealth> _CarHealth;         // the car's hit points on the same object, found when the scene starts

    // The chassis whose joint body the parts' hinges hang from; none before the scene starts.
    engine::CarChassis* Chassis() const { return _chassis.get(); }

    // A strong collision of the car; collisionVector in car axes.
    void DisassembleCar(const glm::vec3& collisionVector, bool collisionWithStaticObject);
    // Every part straight off (an explosion).
    void DisassembleEverything();
    // Cancels a pending Sway, then advances every part one step.
    void SwayInstant();
    // Starts the timed sequence that calls SwayInstant three real seconds later.
    void Sway();
    // 0..4 per side: the sum of its two parts' stages.
    int GetFrontStage() const;
    int GetBackStage() const;
    int GetLeftStage() const;
    int GetRightStage() const;
    // 0 for none or attached, 1 swaying, 2 fallen.
    static int GetPartStage(const DisassemblePart* part);
    // Every part back on the car.
    void Repair();

    void Start() override;

private:
    engine::Sequence SwayLater();

    engine::SequenceHandle sway_ = 0;
};

namespace engine {
// Scene files write the parts as {"frontBamper": "Parts/FrontBumper", ...}.
template <>
struct FieldCodec<DisassembleManager::DisassembleParts> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, DisassembleManager::DisassembleParts& out);
};
}  // namespace engine
