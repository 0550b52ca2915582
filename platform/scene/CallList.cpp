/*
 * Runs a list of bound component methods in the order they were added, then raises an event for
 * subscribers in code. The two ways to invoke differ in the argument: a float given by the caller
 * replaces the bound one for methods that take a float or an int.
 */
#include "platform/scene/CallList.h"

#include "platform/core/Component.h"
#include "platform/scene/ComponentType.h"

namespace engine {

void CallList::Invoke() {
    // A copy: a call may rebind this very list (a button that changes its own action).
    const auto calls = calls_;
    for (const BoundCall& c : calls) {
        if (Component* target = c.target.get(); target && c.method) c.method->call(*target, c.arg);
    }
    listeners_.Raise();
}

void CallList::Invoke(float value) {
    const auto calls = calls_;
    for (const BoundCall& c : calls) {
        Component* target = c.target.get();
        if (!target || !c.method) continue;
        // The conversion to int drops the fraction, so 2.9 reaches an int method as 2. Methods of
        // other kinds get their bound argument.
        if (c.method->arg == ArgKind::Float) c.method->call(*target, MethodArg(value));
        else if (c.method->arg == ArgKind::Int) c.method->call(*target, MethodArg(static_cast<int>(value)));
        else c.method->call(*target, c.arg);
    }
    listeners_.Raise();
}

void CallList::Add(Component* target, const MethodInfo* method, MethodArg arg) {
    calls_.push_back({Ref<Component>(target), method, std::move(arg)});
}

Subscription CallList::Subscribe(std::function<void()> listener) { return listeners_.Subscribe(std::move(listener)); }

void CallList::Clear() {
    calls_.clear();
    listeners_ = Event<>();
}

bool CallList::CallsMethod(const std::string& methodName) const {
    for (const BoundCall& c : calls_) {
        if (c.method && c.method->name == methodName) return true;
    }
    return false;
}

}  // namespace engine
