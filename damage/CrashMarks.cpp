/*
 * Derives what is visible from the body's dent and the parts' states at every update. No mark is
 * remembered, so a smaller dent or a reattached part reverses it without extra code.
 */
#include "damage/CrashMarks.h"

#include <algorithm>

#include "damage/DisassemblePart.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CrashMarks) {
    type.Field("glass", &CrashMarks::glass)
        .Field("crackedGlass", &CrashMarks::crackedGlass)
        .Field("crackDamage", &CrashMarks::crackDamage)
        .Field("shatterDamage", &CrashMarks::shatterDamage)
        .Field("parts", &CrashMarks::parts)
        .Field("tears", &CrashMarks::tears);
}

namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    // Switches only on a change, since Update asks every time.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void CrashMarks::Start() { m_body = gameObject().GetComponent<VehicleBodyDamage>(); }

void CrashMarks::Update() {
    // With the default limits a dent of 0.1 shows the cracked panes, and 0.3 shows neither.
    // Without a body the dent counts as 0.
    const float dent = m_body ? m_body->meshDamage() : 0.0f;
    Show(glass, dent < crackDamage);
    Show(crackedGlass, dent >= crackDamage && dent < shatterDamage);
    for (size_t i = 0; i < std::min(parts.size(), tears.size()); ++i) {
        Show(tears[i], parts[i] && parts[i]->currState != DisassemblePart::State::assembled);
    }
}
