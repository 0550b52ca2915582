#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

// Turns what touches after each physics step into enter, stay and exit
// callbacks: collected first, then delivered in a fixed order (by pair, in
// the order the bodies and colliders joined physics), so that callbacks may
// change the world without disturbing the walk.
class ContactTracker {
public:
    // One side of a touching pair: a rigid body, or a collider of static scenery.
    struct Side {
        Rigidbody* body = nullptr;
        Collider* scenery = nullptr;
        unsigned int serial = 0;
    };

    // The contacts of one manifold of this step, seen from a (their normals
    // point from b towards a); wentThrough: one side gave way to the other.
    void AddContacts(const Side& a, const Side& b, const ContactPoint* points, size_t count, bool wentThrough = false);
    // A manifold of this step whose points are all still apart: the solver
    // may already have held the approach back to the gap, so that a touch in
    // the next step reports the velocities the two had before this one.
    void AddNear(const Side& a, const Side& b);
    // A trigger and another collider overlap in this step.
    void AddTriggerOverlap(Collider& a, Collider& b);
    // Works out the callbacks of this step and delivers them.
    void Deliver();
    // During a step: the relative velocity (b's minus a's, m/s) with which b
    // comes at a, when the two begin to touch in it or every touch of theirs
    // so far went through; false when they already touch as solids.
    bool ComingThroughVelocity(const Side& a, const Side& b, glm::vec3& velocity) const;

    // A body or scenery collider left physics: its pairs end without callbacks.
    void ForgetSide(unsigned int serial);
    // A collider left physics: its trigger pairs end without callbacks.
    void ForgetCollider(const Collider& collider);
    void Clear();

private:
    enum class Kind { Enter, Stay, Exit };
    // Points points_[first, first + count) of one manifold, seen from a.
    struct Touch {
        uint64_t key;
        Side a, b;
        uint32_t first;
        uint32_t count;
        bool flipped;      // the points were seen from b
        bool wentThrough;  // one side gave way to the other
    };
    struct Pair {
        uint64_t key = 0;
        Side a, b;
        std::vector<Ref<Object>> inA, inB;  // objects told about the touch so far
        Collider* lastA = nullptr;          // a collider of each side in the latest contact
        Collider* lastB = nullptr;
        bool wentThrough = false;           // every touch so far went through
    };
    // The velocities two sides came at each other with, before the step in which they drew near.
    struct Approach {
        uint64_t key;
        unsigned int serialA, serialB;
        glm::vec3 velocityA, velocityB;
    };
    struct TriggerPair {
        uint64_t key;
        Collider* a;
        Collider* b;
    };
    struct Event {
        Kind kind;
        Ref<Object> recipient;
        size_t collision;
    };
    struct TriggerEvent {
        Kind kind;
        Collider* self;
        Collider* other;
    };

    // Works out the events of a pair touching in this step (its touches by index) or no longer.
    // approach: of a pair that begins to touch in this step and drew near in the one before, else null.
    void Compare(Pair& pair, const uint32_t* begin, const uint32_t* end, const Approach* approach);
    void End(Pair& pair);
    // Events for the objects of one side: told before, touching now, with that collision.
    void Tell(std::vector<Ref<Object>>& told, const std::vector<Object*>& now, size_t collision);
    // A fresh collision of this step for self, reusing storage; returns its index.
    size_t Seen(const Side& self, const Side& other, Collider* otherCollider, const Approach* approach = nullptr);
    // The approach recorded for key in the step before, or null.
    const Approach* NearBefore(uint64_t key) const;
    // A side's velocity before the approach (when there was one) or before this step.
    static glm::vec3 VelocityBefore(const Side& side, const Approach* approach);
    void DeliverTrigger(const TriggerEvent& event);

    std::vector<Touch> touches_;
    std::vector<ContactPoint> points_;
    std::vector<std::pair<uint64_t, uint32_t>> sorted_;  // key and index of each touch
    std::vector<uint32_t> order_;                        // touches_ by pair
    std::vector<Object*> scratch_;
    std::vector<uint64_t> overlaps_;
    std::vector<Collider*> overlapColliders_;  // two per overlap, in the order of overlaps_
    std::vector<Pair> pairs_;                  // sorted by key
    std::vector<TriggerPair> triggers_;        // sorted by key
    std::vector<Approach> near_;               // this step's, in arrival order
    std::vector<Approach> nearBefore_;         // the step before's, sorted by key
    std::vector<Collision> collisions_;  // the first collisionCount_ are this step's; storage is kept
    size_t collisionCount_ = 0;
    std::vector<Event> events_;
    std::vector<TriggerEvent> triggerEvents_;
};

}  // namespace engine
