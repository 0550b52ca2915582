#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/scene/MethodArg.h"

namespace engine {

class Component;
struct MethodInfo;

// One registered method bound to a component, with its argument.
struct BoundCall {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    MethodArg arg;
};

// The calls a button press, a slider change or an event makes, in order, then
// its subscribers in code. In scene files:
// [{"target": "/Loader", "type": "SceneLoader", "method": "LoadLevelByName", "arg": "garage"}].
class CallList {
public:
    // Calls each bound method whose component still exists, then tells the subscribers.
    void Invoke();
    // Same, but a method that takes a number receives value instead of its bound argument.
    void Invoke(float value);
    void Add(Component* target, const MethodInfo* method, MethodArg arg = {});
    // Calls listener after the bound methods at every Invoke until the subscription ends.
    [[nodiscard]] Subscription Subscribe(std::function<void()> listener);
    // Forgets the bound methods and the subscribers.
    void Clear();
    bool CallsMethod(const std::string& methodName) const;
    bool empty() const { return calls_.empty() && listeners_.empty(); }
    const std::vector<BoundCall>& calls() const { return calls_; }

private:
    std::vector<BoundCall> calls_;
    Event<> listeners_;
};

}  // namespace engine
