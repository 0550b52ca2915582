/*
 * Switches its object off on enable when rateUsPressed is stored as 1; an unset key counts as not
 * pressed.
 */
#include "ads/rateUsCheck.h"

#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(rateUsCheck) {}

void rateUsCheck::OnEnable() {
    if (engine::PlayerPrefs::GetInt("rateUsPressed", 0) == 1) gameObject().SetActive(false);
}
