#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class DisassembleManager;

// The car's hit points: 100 at the start of a round. Strong collisions cost
// hit points; at 50 or fewer the car smokes, at 25 or fewer it burns, and at 0
// it is wrecked: it loses control, its engine stops, it explodes and throws
// its dummy out, and five seconds later the round is lost (roundLost). Sits
// on the car's root object next to its DisassembleManager.
class CarHealth : public engine::Component {
public:
    bool EnableWreck = true;             // hit points are lost only while set; set when the round starts
    engine::Ref<engine::Object> DeadSmoke;  // smoke on the car, shown at 50 hit points or fewer
    engine::Ref<engine::Object> DeadFire;   // fire on the car, shown at 25 hit points or fewer
    // Raised kLostAfterWreckSeconds of game time after a wreck: a driving
    // level's HUD hides and shows its failed popup.
    engine::Event<> roundLost;
    static constexpr float kLostAfterWreckSeconds = 5.0f;

    // A collision of the car, with its collision vector in the car's axes. A
    // collision with static scenery costs hit points by the vector's size,
    // one with anything else a flat 2.
    void DamageCar(const glm::vec3& damageVector, bool collisionWithStaticObject);
    // Takes a given number of hit points; for scene events.
    void DamageCar(int damage);
    // Wrecks the car at once: control lost, engine off, explosion, dummy thrown out.
    void WreckCar();
    // Hit points a collision vector costs: the sum of its absolute components
    // times the damage multiplier, truncated.
    static int CalculateDamageFromVector(const glm::vec3& damageVector);

    int CarHp() const { return _carHp; }  // 0..100
    bool isWrecked() const { return _isWrecked; }

    void Start() override;

private:
    void SetCarHp(int hp);  // never below 0
    void UpdateCarHealthUI() const;
    engine::Sequence ShowGameOverPopupWithDelay();

    int _carHp = 100;
    bool _isWrecked = false;
    engine::Ref<DisassembleManager> _disassembleManager;
};
