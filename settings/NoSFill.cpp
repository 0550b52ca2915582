/*
 * Copies the dashboard's nitro share into the image's fill each frame; with no dashboard found or
 * no image set, the frame changes nothing.
 */
#include "settings/NoSFill.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(NoSFill) {
    type.Field("DashboardInputs", &NoSFill::DashboardInputs).Field("NoSFILL", &NoSFill::NoSFILL);
}

void NoSFill::Awake() {
    if (!DashboardInputs) DashboardInputs = gameObject().GetComponentInParent<engine::Dashboard>();
}

void NoSFill::Update() {
    if (DashboardInputs && NoSFILL) NoSFILL->fillAmount = DashboardInputs->nitroShare();
}
