/*
 * Toggles slow motion and rereads the global time scale each frame, so the caption also follows
 * changes made elsewhere.
 */
#include "round/SlowMoOnOff.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SlowMoOnOff) {
    type.Field("OnOff", &SlowMoOnOff::OnOff)
        .Field("SlowedTime", &SlowMoOnOff::SlowedTime)
        .Method("ToggleSlowMo", &SlowMoOnOff::ToggleSlowMo);
}

void SlowMoOnOff::Start() { ShowCaption(); }

void SlowMoOnOff::Update() { ShowCaption(); }

void SlowMoOnOff::ShowCaption() {
    // The exact comparison works because normal speed is set as the literal 1.0f.
    if (OnOff) OnOff->text = engine::Time::timeScale() == 1.0f ? "SlowMo: OFF" : "SlowMo: ON";
}

void SlowMoOnOff::ToggleSlowMo() { engine::Time::SetTimeScale(engine::Time::timeScale() == 1.0f ? SlowedTime : 1.0f); }
