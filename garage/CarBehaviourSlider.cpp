/*
 * Links the handling slider and the global vehicle settings in both directions: Start turns the
 * current preset into a position, and SetBehaviourTypeBySlider turns a position back into a
 * preset. The showingPreset_ flag keeps the first direction from setting off the second.
 */
#include "garage/CarBehaviourSlider.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

REGISTER_COMPONENT(CarBehaviourSlider) {
    type.Field("carBehaviourSlider", &CarBehaviourSlider::carBehaviourSlider)
        .Method("SetBehaviourTypeBySlider", &CarBehaviourSlider::SetBehaviourTypeBySlider);
}

void CarBehaviourSlider::Start() {
    if (!carBehaviourSlider) return;
    int position = 3;
    switch (engine::VehicleSettings::Get().behaviourType()) {
        case engine::BehaviourType::Simulator: position = 1; break;
        case engine::BehaviourType::Drift: position = 2; break;
        default: break;
    }
    // Its caption follows, but showing the semi-arcade preset as position 3
    // must not turn it into fun before the player touches the slider.
    showingPreset_ = true;
    carBehaviourSlider->SetValue(static_cast<float>(position));
    showingPreset_ = false;
}

void CarBehaviourSlider::SetBehaviourTypeBySlider(engine::Object* slider) {
    // A call without an object, or with a null one, reads the component's own slider instead.
    const engine::Slider* s = slider ? slider->GetComponent<engine::Slider>() : carBehaviourSlider.get();
    if (showingPreset_ || !s) return;
    // The cast drops the fraction, so 2.9 still means position 2, drift; 0.9 becomes 0 and changes
    // nothing.
    switch (static_cast<int>(s->value)) {
        case 1: engine::VehicleSettings::Get().SetBehaviourType(engine::BehaviourType::Simulator); break;
        case 2: engine::VehicleSettings::Get().SetBehaviourType(engine::BehaviourType::Drift); break;
        case 3: engine::VehicleSettings::Get().SetBehaviourType(engine::BehaviourType::Fun); break;
        default: break;
    }
}
