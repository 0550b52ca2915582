#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Sequence.h"
#include "platform/core/SequenceTask.h"

namespace engine {

class Object;
class Component;

// Everything that lives while the game runs: the objects of the loaded scenes,
// the live components, the running sequences, the engine systems, and the
// frame loop that drives them.
class World {
public:
    static World& Get();

    // One whole frame of the loop; realSeconds is the real time since the last frame.
    void Frame(float realSeconds);

    // Destroys every object, sequence and system, resets the time: a fresh game.
    void Reset();

    // Installs a system at its place in SystemOrder; a system added while the
    // systems are being called joins that pass if its place is still to come.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <typename T>
    T* GetSystem() const;

    // Scenes are numbered; objects created now go into the active one.
    int activeSceneId() const { return activeSceneId_; }
    int NewSceneId() { return ++lastSceneId_; }
    void SetActiveSceneId(int id) { activeSceneId_ = id; }
    // Destroys at once every object of that scene (not the persistent ones).
    void UnloadScene(int sceneId);

    // Root objects of all loaded scenes, in creation order.
    const std::vector<Object*>& roots() const { return roots_; }
    // Every object of the loaded scenes, parents before children (defined in Object.h).
    template <typename F>
    void VisitObjects(F&& visit) const;
    size_t objectCount() const { return objects_.size(); }

    // Used by Object, Component and the scene builder.
    Object* AdoptObject(std::unique_ptr<Object> object, int sceneId);
    // An object built elsewhere, with its place in the tree already set.
    void AdoptBuilt(std::unique_ptr<Object> object, int sceneId, bool isRoot);
    void AddRoot(Object* object);
    void RemoveRoot(Object* object);
    void QueueDestroy(Object* object);
    void QueueDestroy(Component* component);
    void ComponentAwoke(Component* component);
    void LayerChanged(Object& object);

    SequenceHandle StartSequence(Component* owner, Sequence sequence);
    void StopSequence(Component* owner, SequenceHandle handle);
    void StopAllSequences(Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    unsigned long NextWaitSerial() { return ++waitSerial_; }
    size_t runningSequenceCount() const;

private:
    World() = default;

    // The steps of a frame, in the order Frame runs them.
    void AdvanceTime(float realSeconds);
    void RunPhysicsSteps();
    void PhysicsStep();
    void RunFrameUpdates();
    void FinishFrame();
    // Calls every system in SystemOrder.
    template <typename Call>
    void ForEachSystem(Call call);

    void RunStarts();
    void RunSequences(bool (*due)(const SequenceTask&, double gameTime, double realTime, long frame));
    void Resume(SequenceTask& task);
    void SweepSequences();
    void ProcessDestroys();
    void DestroyNow(const std::vector<Object*>& objects);
    void CompactLive();

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> live_;          // awake components in creation order
    std::vector<Component*> pendingStart_;  // awake but not started
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double physicsAccumulator_ = 0.0;
    SequenceHandle lastSequence_ = 0;
    unsigned long waitSerial_ = 0;
    int activeSceneId_ = 0;
    int lastSceneId_ = 0;
    bool liveHasHoles_ = false;
};

template <typename T>
T* World::GetSystem() const {
    for (const auto& s : systems_) {
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
}

}  // namespace engine
