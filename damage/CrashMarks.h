#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class DisassemblePart;
class VehicleBodyDamage;

// Shows on a car what a crash did beyond the dent: past crackDamage of the
// body's dent the glass is swapped for its cracked look, past shatterDamage
// it is gone; bare metal shows where a part was once it has come loose. A
// repair, which takes the dent and the parts back, takes these back too. Sits on the car's root next to its VehicleBodyDamage; only looks, so
// no round plays differently for it.
class CrashMarks : public engine::Component {
public:
    engine::Ref<engine::Object> glass;         // the whole glass
    engine::Ref<engine::Object> crackedGlass;  // the same panes crazed, hidden until cracked
    // The body's dent (VehicleBodyDamage::meshDamage) that cracks the glass, about a 50 km/h hit on a
    // wall, and the one that knocks it out, about a 150 km/h hit or a roll.
    float crackDamage = 0.06f;
    float shatterDamage = 0.3f;
    std::vector<engine::Ref<DisassemblePart>> parts;
    std::vector<engine::Ref<engine::Object>> tears;  // one for each of parts, shown while that part is loose

    void Start() override;
    void Update() override;

private:
    engine::Ref<VehicleBodyDamage> m_body;
};
