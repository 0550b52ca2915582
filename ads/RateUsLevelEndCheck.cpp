/*
 * Reads a stored count on every enable and switches its object off while that count is below 3.
 */
#include "ads/RateUsLevelEndCheck.h"

#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(RateUsLevelEndCheck) {}

void RateUsLevelEndCheck::OnEnable() {
    if (engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0) < 3) {
        gameObject().SetActive(false);
        return;
    }
    // Only reached when the panel stays; a hidden panel leaves the stored count as it was.
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", 0);
}
