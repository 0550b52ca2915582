/*
 * Owns the objects, systems and running sequences and drives them through a frame: systems begin,
 * time advances, due physics steps run, components and timed sequences update, systems render, and
 * the frame is closed. Requests to destroy are queued and carried out at the close, while
 * unloading a scene or resetting destroys at once. Game code called from these loops may add
 * components, systems or sequences, so they go by index, and destroyed components leave null
 * entries in the live list until CompactLive removes them. Stopping a sequence marks it finished;
 * its coroutine frame is destroyed later.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace engine {

World& World::Get() {
    // Built on the first call; the private constructor makes this the way to reach the world.
    static World world;
    return world;
}

void World::AddSystem(std::unique_ptr<EngineSystem> system) {
    // upper_bound places the newcomer after systems of equal order, so ties keep the order of
    // installation.
    const auto place = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                                        [](SystemOrder order, const std::unique_ptr<EngineSystem>& s) {
                                            return order < s->order();
                                        });
    systems_.insert(place, std::move(system));
}

template <typename Call>
void World::ForEachSystem(Call call) {
    // Index loop: a system may be installed on first use during the pass.
    for (size_t i = 0; i < systems_.size(); ++i) {
        // The plain pointer stays good when an insertion moves the owning entries. If the call
        // installs a system at an earlier place, this one shifts from, say, index 2 to 3; without
        // the search below it would be called twice. The newcomer misses this pass.
        EngineSystem* system = systems_[i].get();
        call(*system);
        // One installed before this one pushed it on: find it again.
        while (i < systems_.size() && systems_[i].get() != system) ++i;
    }
}

// ---- the frame ---------------------------------------------------------------

// The one place that orders a frame; within each systems' phase SystemOrder
// orders the systems.
void World::Frame(float realSeconds) {
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });  // input polled, downloads and ad results taken in
    AdvanceTime(realSeconds);                                // game time scaled and capped, real time kept
    RunPhysicsSteps();                                       // FixedUpdate, the simulation, its callbacks
    RunFrameUpdates();                                       // Start, Update, timed sequences, LateUpdate
    ForEachSystem([](EngineSystem& s) { s.Render(); });      // voices mixed, bodies blended, the frame drawn
    FinishFrame();                                           // end-of-frame sequences, destroys, scene activation
}

// Time must advance first, as deltaTime() is then this frame's game time. A time scale of 0 adds
// nothing, so physics stands still.
void World::AdvanceTime(float realSeconds) {
    Time::Advance(realSeconds);
    physicsAccumulator_ += Time::deltaTime();
}

void World::RunPhysicsSteps() {
    // A small tolerance so that 0.02 s frames at scale 1 give exactly one step.
    while (physicsAccumulator_ >= Time::kFixedStep - 1e-7) {
        // The remainder carries over: 0.05 s from an empty accumulator runs two steps and leaves
        // 0.01 for the next frame. The tolerance can leave it a hair below zero, which the next
        // frame makes up.
        physicsAccumulator_ -= Time::kFixedStep;
        PhysicsStep();
    }
}

void World::RunFrameUpdates() {
    RunStarts();
    // The count is fixed beforehand, so components that awake during this loop are not visited.
    // They also still lack started_, which keeps them out of LateUpdate until a later RunStarts.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    // Runs between Update and LateUpdate, so LateUpdate sees what the timed sequences changed. For
    // NextFrame the deadline is a frame number and the test is strict: a deadline of 41 comes due
    // in frame 42. An empty condition is due at once. Waits for a physics step or the end of the
    // frame fall to default and are picked up by their own passes.
    RunSequences([](const SequenceTask& t, double game, double real, long frame) {
        switch (t.kind) {
            case WaitKind::GameSeconds: return game >= t.deadline;
            case WaitKind::RealSeconds: return real >= t.deadline;
            case WaitKind::NextFrame: return static_cast<double>(frame) > t.deadline;
            case WaitKind::Condition: return !t.condition || t.condition();
            default: return false;
        }
    });
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

// End-of-frame sequences run first, so what they destroy still goes this frame. The sweep follows
// the destroys because those merely mark the sequences of dead components. A destroy queued from
// EndFrame waits for the next frame. Compacting comes last, when the loops over live_ are over.
void World::FinishFrame() {
    RunSequences([](const SequenceTask& t, double, double, long) { return t.kind == WaitKind::EndOfFrame; });
    ProcessDestroys();
    SweepSequences();
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });  // a scene loaded in the background activates
    CompactLive();
}

// FixedUpdate comes before the systems simulate, so its changes count in this step; waiting
// sequences and then AfterPhysicsStep see the result. Components not yet started are passed over,
// as RunStarts comes later in the frame.
void World::PhysicsStep() {
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    ForEachSystem([](EngineSystem& s) { s.PhysicsStep(Time::kFixedStep); });
    RunSequences([](const SequenceTask& t, double, double, long) { return t.kind == WaitKind::PhysicsStep; });
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->AfterPhysicsStep();
    }
}

void World::RunStarts() {
    // Start may create components that must start before the first Update too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // An inactive component stays in the list and is tried again each frame until it is active
        // or destroyed.
        if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

// The component joins both lists: live_ for the per-frame calls, pendingStart_ until its Start has
// run.
void World::ComponentAwoke(Component* component) {
    live_.push_back(component);
    pendingStart_.push_back(component);
}

void World::LayerChanged(Object& object) {
    ForEachSystem([&object](EngineSystem& s) { s.OnLayerChanged(object); });
}

// ---- objects -----------------------------------------------------------------

Object* World::AdoptObject(std::unique_ptr<Object> object, int sceneId) {
    Object* o = object.get();
    o->sceneId_ = sceneId;
    objects_.push_back(std::move(object));
    roots_.push_back(o);
    return o;
}

void World::AdoptBuilt(std::unique_ptr<Object> object, int sceneId, bool isRoot) {
    object->sceneId_ = sceneId;
    // The raw pointer has to be taken before the move below, which empties the unique_ptr.
    if (isRoot) roots_.push_back(object.get());
    objects_.push_back(std::move(object));
}

void World::AddRoot(Object* object) {
    // A duplicate root would be visited twice when the roots are gathered for destruction.
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void World::RemoveRoot(Object* object) { std::erase(roots_, object); }

// The whole subtree is marked but just the top is queued, so a later request for something below
// it returns early. Marked objects stay in memory until ProcessDestroys, unless a scene unload or
// reset takes them first.
void World::QueueDestroy(Object* object) {
    if (object->destroyPending_) return;
    object->VisitSubtree(true, [](const Object& o) {
        const_cast<Object&>(o).destroyPending_ = true;
        for (const auto& c : o.components()) c->destroyPending_ = true;
    });
    destroyObjects_.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
}

void World::ProcessDestroys() {
    // OnDestroy may queue more destruction: repeat until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> comps;
        // Swapping the queue into a local lets callbacks queue more without disturbing this loop;
        // the outer loop picks those up.
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            Object& owner = c->gameObject();
            if (owner.destroyPending_) continue;  // goes with its object
            // The flag pairs each OnDisable with an earlier enable, and clearing it before the
            // call prevents a second one.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awake_) c->OnDestroy();
            StopAllSequences(c);
            // Nulling the entry rather than erasing it keeps the indexes of a running loop over
            // live_ right.
            std::replace(live_.begin(), live_.end(), c, static_cast<Component*>(nullptr));
            std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
            liveHasHoles_ = true;
            auto& list = owner.components_;
            // Erasing the owning pointer frees the component, so this comes after the last use of
            // c and after the lists have let go of it.
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Object*> objs;
        objs.swap(destroyObjects_);
        DestroyNow(objs);
    }
}

// Destroys whole subtrees in stages: all are marked and disabled, then OnDestroy runs, then the
// world's lists drop their pointers, and the memory goes last. A callback can therefore still
// reach the other objects being destroyed with it.
void World::DestroyNow(const std::vector<Object*>& tops) {
    std::vector<Object*> doomed;
    for (Object* top : tops) {
        top->VisitSubtree(true, [&](const Object& o) { doomed.push_back(const_cast<Object*>(&o)); });
    }
    if (doomed.empty()) return;
    for (Object* o : doomed) {
        o->destroyPending_ = true;
        for (const auto& c : o->components_) {
            c->destroyPending_ = true;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (Object* o : doomed) {
        for (const auto& c : o->components_) {
            if (c->awake_) c->OnDestroy();
            StopAllSequences(c.get());
        }
    }
    std::vector<Component*> dead;
    for (Object* o : doomed) {
        for (const auto& c : o->components_) dead.push_back(c.get());
    }
    // Sorted addresses allow a binary search for each list entry, which keeps unloading a large
    // scene from comparing every pair.
    std::sort(dead.begin(), dead.end());
    auto isDead = [&](Component* c) { return c && std::binary_search(dead.begin(), dead.end(), c); };
    std::replace_if(live_.begin(), live_.end(), isDead, nullptr);
    std::replace_if(pendingStart_.begin(), pendingStart_.end(), isDead, nullptr);
    liveHasHoles_ = true;

    // Unlink the tops from surviving parents; the rest go with them.
    for (Object* top : tops) {
        // A parent that is itself marked needs no unlinking, as it is on its way out too.
        Transform* parent = top->transform_.parent();
        if (parent && !parent->object().destroyPending_) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &top->transform_), siblings.end());
        }
    }
    std::sort(doomed.begin(), doomed.end());
    auto isDoomed = [&](Object* o) { return std::binary_search(doomed.begin(), doomed.end(), o); };
    // Requests queued meanwhile for what dies now must not outlive it.
    std::erase_if(destroyObjects_, isDoomed);
    std::erase_if(destroyComponents_, isDead);
    std::erase_if(roots_, [&](Object* o) { return std::binary_search(doomed.begin(), doomed.end(), o); });
    // Frees the objects, and so must follow the cleanup of the lists that point to them.
    std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) {
        return std::binary_search(doomed.begin(), doomed.end(), o.get());
    });
}

void World::UnloadScene(int sceneId) {
    // The tops are copied because DestroyNow edits roots_. The root's scene number decides; its
    // children go with it whatever number they carry.
    std::vector<Object*> tops;
    for (Object* root : roots_) {
        if (root->sceneId_ == sceneId) tops.push_back(root);
    }
    DestroyNow(tops);
    SweepSequences();
}

void World::CompactLive() {
    // The flag spares frames without destruction a scan of both lists. Erasing keeps the remaining
    // components in creation order.
    if (!liveHasHoles_) return;
    std::erase(live_, nullptr);
    std::erase(pendingStart_, nullptr);
    liveHasHoles_ = false;
}

// The order matters: components get their callbacks while the systems still exist, then the
// systems are told, then freed. lastSequence_ is not reset, so a handle kept from before cannot
// match a new sequence.
void World::Reset() {
    std::vector<Object*> tops(roots_.begin(), roots_.end());
    destroyObjects_.clear();
    destroyComponents_.clear();
    DestroyNow(tops);
    // A task holds a bare coroutine handle, so its frame has to be destroyed by hand before the
    // tasks are cleared.
    for (auto& t : tasks_) {
        if (t->root) t->root.destroy();
    }
    tasks_.clear();
    ForEachSystem([](EngineSystem& s) { s.OnWorldReset(); });
    systems_.clear();
    objects_.clear();
    roots_.clear();
    live_.clear();
    pendingStart_.clear();
    physicsAccumulator_ = 0.0;
    activeSceneId_ = 0;
    lastSceneId_ = 0;
    liveHasHoles_ = false;
    Time::Reset();
}

// ---- sequences ---------------------------------------------------------------

SequenceHandle World::StartSequence(Component* owner, Sequence sequence) {
    if (!sequence.valid()) return 0;
    if (!owner || owner->destroyPending_) {
        Log::Line("a sequence was not started: its component is being destroyed");
        return 0;
    }
    auto task = std::make_unique<SequenceTask>();
    task->id = ++lastSequence_;
    task->owner = owner;
    task->root = sequence.Release();
    // The promise needs its task, and tasks_ must hold it, before the first resume: the body may
    // look for its task or stop its owner's sequences right away. The task lives on the heap, so
    // the reference survives growth of tasks_.
    task->root.promise().task = task.get();
    task->current = task->root;
    SequenceTask& t = *task;
    tasks_.push_back(std::move(task));
    Resume(t);
    return t.id;
}

void World::Resume(SequenceTask& task) {
    // With None the task is not due in any pass, until a new wait sets the kind.
    task.kind = WaitKind::None;
    // While this is set, SweepSequences leaves the coroutine frame alone and RunSequences does not
    // re-enter it.
    task.running = true;
    std::coroutine_handle<> h = task.current;
    h.resume();
    task.running = false;
    // Completion is judged by root, not by the handle just resumed. A sequence stopped from inside
    // its own run already has finished set and is destroyed here too; clearing root prevents a
    // second destroy.
    if (task.root.done()) task.finished = true;
    if (task.finished && !task.running) {
        task.root.destroy();
        task.root = {};
    }
}

void World::RunSequences(bool (*due)(const SequenceTask&, double, double, long)) {
    // A wait with a higher serial began after this pass did: with passStart at 7, a wait numbered
    // 8 is left for a later pass. The clocks are read once, so the whole pass is judged against
    // the same moment.
    const unsigned long passStart = waitSerial_;
    const double game = Time::time();
    const double real = Time::realtimeSinceStartup();
    const long frame = Time::frameCount();
    // Index loop: a resumed sequence may start others (appended, not run now).
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask& t = *tasks_[i];
        if (t.finished || t.running || !t.root || t.waitSerial > passStart) continue;
        if (!due(t, game, real, frame)) continue;
        Resume(t);
    }
    SweepSequences();
}

// Destroys the frames of sequences stopped in mid-wait, which runs the destructors of their
// locals, then drops the finished tasks. One that is still running is kept, and Resume cleans it
// up.
void World::SweepSequences() {
    std::erase_if(tasks_, [](const std::unique_ptr<SequenceTask>& t) {
        if (t->running) return false;
        if (t->finished && t->root) {
            t->root.destroy();
            t->root = {};
        }
        return t->finished;
    });
}

// Marks the task and leaves it in place, so a sequence can stop itself or another during a pass.
// The owner must match as well as the handle.
void World::StopSequence(Component* owner, SequenceHandle handle) {
    for (auto& t : tasks_) {
        if (t->id == handle && t->owner == owner) t->finished = true;
    }
}

void World::StopAllSequences(Component* owner) {
    for (auto& t : tasks_) {
        if (t->owner == owner) t->finished = true;
    }
}

// A stopped sequence reports false at once, even before it is swept; so does an unknown handle or
// 0.
bool World::IsRunning(SequenceHandle handle) const {
    for (const auto& t : tasks_) {
        if (t->id == handle) return !t->finished;
    }
    return false;
}

size_t World::runningSequenceCount() const {
    size_t n = 0;
    for (const auto& t : tasks_) n += t->finished ? 0 : 1;
    return n;
}

}  // namespace engine
