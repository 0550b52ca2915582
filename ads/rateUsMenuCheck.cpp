/*
 * Switches its object off at start while FirstLaunch reads 1, which is also what an unset key
 * gives.
 */
#include "ads/rateUsMenuCheck.h"

#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(rateUsMenuCheck) {}

void rateUsMenuCheck::Start() {
    if (engine::PlayerPrefs::GetInt("FirstLaunch", 1) == 1) gameObject().SetActive(false);
}
