/*
 * Keeps the car's hit points and turns their loss into smoke, fire and finally the wreck. Both
 * DamageCar overloads subtract through SetCarHp, pick the effect for what is left, call WreckCar
 * at 0 and then refresh the display. WreckCar stops the car, sets off the explosion and the dummy,
 * and starts the delayed sequence that raises roundLost.
 */
#include "damage/CarHealth.h"

#include <algorithm>
#include <cmath>

#include "damage/CarExplosion.h"
#include "damage/CarHealthUI.h"
#include "damage/DisassembleManager.h"
#include "damage/EjectableManeken.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "state/GameConstants.h"

REGISTER_COMPONENT(CarHealth) {
    type.Field("EnableWreck", &CarHealth::EnableWreck)
        .Field("DeadSmoke", &CarHealth::DeadSmoke)
        .Field("DeadFire", &CarHealth::DeadFire)
        .Method("DamageCar", static_cast<void (CarHealth::*)(int)>(&CarHealth::DamageCar))
        .Method("WreckCar", &CarHealth::WreckCar);
}

namespace {
constexpr int kSmokeAt = 50;
constexpr int kFireAt = 25;
// A scene event's damage sets the car on fire a little later.
constexpr int kEventFireAt = 20;
// Bumping into another car or a loose body costs this, however hard.
constexpr int kBodyCollisionDamage = 2;

void Show(engine::Object* effect, bool shown) {
    if (effect) effect->SetActive(shown);
}
}  // namespace

void CarHealth::Start() {
    EnableWreck = true;
    _isWrecked = false;
    Show(DeadSmoke, false);
    Show(DeadFire, false);
    _carHp = 100;
    // Found before the first display update, which reads the damage stages of the four sides from
    // it.
    _disassembleManager = GetComponent<DisassembleManager>();
    UpdateCarHealthUI();
}

// Absolute values keep opposite signs from cancelling: (0.5, -1, -3) has size 4.5, which is then
// multiplied and cut to a whole number.
int CarHealth::CalculateDamageFromVector(const glm::vec3& damageVector) {
    const float size = std::abs(damageVector.x) + std::abs(damageVector.y) + std::abs(damageVector.z);
    return static_cast<int>(size * GameConstants::DamageMultiplier);
}

void CarHealth::DamageCar(const glm::vec3& damageVector, bool collisionWithStaticObject) {
    if (!EnableWreck) return;
    SetCarHp(_carHp - (collisionWithStaticObject ? CalculateDamageFromVector(damageVector) : kBodyCollisionDamage));
    if (_carHp <= kSmokeAt) {
        Show(DeadSmoke, true);
        if (_carHp <= kFireAt) {
            // Fire replaces smoke: a hit from 60 down to 20 passes both thresholds in one call and
            // ends with only the fire shown.
            Show(DeadSmoke, false);
            Show(DeadFire, true);
            // The car can still collide after its wreck, so the flag keeps later hits at 0 from
            // setting off another explosion and another lost round.
            if (_carHp == 0 && !_isWrecked) WreckCar();
        }
    }
    UpdateCarHealthUI();
}

void CarHealth::DamageCar(int damage) {
    if (!EnableWreck) return;
    SetCarHp(_carHp - damage);
    if (_carHp <= kSmokeAt) {
        Show(DeadSmoke, true);
        if (_carHp <= kEventFireAt) {
            Show(DeadSmoke, false);
            Show(DeadFire, true);
        }
    }
    if (_carHp == 0) WreckCar();
    UpdateCarHealthUI();
}

// Hit points and EnableWreck play no part here, so a direct call wrecks even an undamaged car.
// Parts the car lacks, such as an explosion or a dummy, are skipped, and the lost round still
// follows.
void CarHealth::WreckCar() {
    _isWrecked = true;
    if (auto* car = GetComponent<engine::CarController>()) {
        car->canControl = false;
        car->KillEngine();
    }
    if (auto* explosion = gameObject().GetComponentInChildren<CarExplosion>()) explosion->Detonation();
    if (auto* dummy = GetComponent<EjectableManeken>()) dummy->EjectDriverWOFallDetection();
    StartSequence(ShowGameOverPopupWithDelay());
}

engine::Sequence CarHealth::ShowGameOverPopupWithDelay() {
    co_await engine::WaitSeconds(kLostAfterWreckSeconds);
    roundLost.Raise();
}

// Stopping at 0 is what lets the callers test for exactly 0: 10 hit points less 30 gives 0, not
// -20.
void CarHealth::SetCarHp(int hp) { _carHp = std::max(0, hp); }

void CarHealth::UpdateCarHealthUI() const {
    // Without a DisassembleManager all four sides are reported at stage 0.
    const DisassembleManager* parts = _disassembleManager.get();
    CarHealthUI::UpdateCarHealthUI(_carHp, parts ? parts->GetFrontStage() : 0, parts ? parts->GetBackStage() : 0,
                                   parts ? parts->GetLeftStage() : 0, parts ? parts->GetRightStage() : 0);
}
