#pragma once

#include "platform/core/SystemOrder.h"

namespace engine {

class Object;

// A subsystem of the engine (physics, input, renderer, scene manager) plugged
// into the frame loop. In each phase the systems run in the order of their
// places in SystemOrder, not in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // The system's place in every phase of the frame.
    virtual SystemOrder order() const = 0;

    // Step 1 of a frame: poll input and window events.
    virtual void BeginFrame() {}
    // Inside each physics step, after the components' FixedUpdate: step the
    // simulation and deliver its callbacks. seconds is the fixed step.
    virtual void PhysicsStep(float seconds) {}
    // Step 5: draw what the player sees.
    virtual void Render() {}
    // Last of all in a frame, after the deferred destroys (scene activation).
    virtual void EndFrame() {}
    // An object moved to another layer.
    virtual void OnLayerChanged(Object&) {}
    // Everything is being torn down (World::Reset); drop all references.
    virtual void OnWorldReset() {}
};

}  // namespace engine
