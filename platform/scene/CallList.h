#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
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

// The calls a button press, a slider change or an event makes, in order. In
// scene files: [{"target": "/Loader", "type": "SceneLoader", "method": "LoadLevelByName", "arg": "garage"}].
class CallList {
public:
    // Calls each bound method whose component still exists.
    void Invoke() const;
    // Same, but a method that takes a number receives value instead of its bound argument.
    void Invoke(float value) const;
    void Add(Component* target, const MethodInfo* method, MethodArg arg = {});
    void Add(std::function<void()> listener);
    void Clear();
    bool CallsMethod(const std::string& methodName) const;
    bool empty() const { return calls_.empty() && listeners_.empty(); }
    const std::vector<BoundCall>& calls() const { return calls_; }

private:
    std::vector<BoundCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
