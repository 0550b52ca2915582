/*
 * Switches a component on and off with paired callbacks and hands its sequences to the World,
 * which gets this component as their owner, while the flags it uses are shared with Object, which
 * wakes the component.
 */
#include "platform/core/Component.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

namespace {
const std::string kUnregistered;
}

Component::Component() : life_(std::make_shared<Lifetime>()) {}

Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::typeName() const { return typeName_ ? *typeName_ : kUnregistered; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or on an inactive object only the flag changes; Object reads it when the object
    // becomes active.
    if (!awake_ || destroyPending_ || !object_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return World::Get().StartSequence(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { World::Get().StopSequence(this, handle); }

void Component::StopAllSequences() { World::Get().StopAllSequences(this); }

bool Component::IsRunning(SequenceHandle handle) const { return World::Get().IsRunning(handle); }

}  // namespace engine
