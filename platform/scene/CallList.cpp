/*
 * Runs the bound method calls first and the plain listeners after them, each group in the order it
 * was added. Both Invoke versions work on copies, so entries added or cleared by a call take
 * effect from the next Invoke.
 */
#include "platform/scene/CallList.h"

#include "platform/core/Component.h"
#include "platform/scene/ComponentType.h"

namespace engine {

void CallList::Invoke() const {
    // Copies: a call may rebind this very list (a button that changes its own action).
    const auto calls = calls_;
    const auto listeners = listeners_;
    for (const BoundCall& c : calls) {
        // The target is looked up at its turn, so a component removed by an earlier call is
        // skipped.
        if (Component* target = c.target.get(); target && c.method) c.method->call(*target, c.arg);
    }
    for (const auto& l : listeners) l();
}

void CallList::Invoke(float value) const {
    const auto calls = calls_;
    const auto listeners = listeners_;
    for (const BoundCall& c : calls) {
        Component* target = c.target.get();
        if (!target || !c.method) continue;
        // The value replaces the bound argument for Float and Int methods; the cast to int drops
        // the fraction, so 2.9 arrives as 2.
        if (c.method->arg == ArgKind::Float) c.method->call(*target, MethodArg(value));
        else if (c.method->arg == ArgKind::Int) c.method->call(*target, MethodArg(static_cast<int>(value)));
        else c.method->call(*target, c.arg);
    }
    for (const auto& l : listeners) l();
}

void CallList::Add(Component* target, const MethodInfo* method, MethodArg arg) {
    calls_.push_back({Ref<Component>(target), method, std::move(arg)});
}

void CallList::Add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void CallList::Clear() {
    calls_.clear();
    listeners_.clear();
}

bool CallList::CallsMethod(const std::string& methodName) const {
    for (const BoundCall& c : calls_) {
        if (c.method && c.method->name == methodName) return true;
    }
    return false;
}

}  // namespace engine
