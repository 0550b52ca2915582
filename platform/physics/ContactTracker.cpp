/*
 * Compares what touches in a physics step with what touched in the step before, and turns the
 * differences into callbacks. During a step the Add methods only collect. Deliver then sorts the
 * touches by pair key, walks them alongside the sorted pairs of the last step and records events;
 * components are called only once the lists are up to date. The side with the lower serial comes
 * first, so a pair has one key whichever way round it is reported. The Forget methods remove what
 * was remembered about something that leaves physics.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// The first serial fills the high 32 bits, so keys sort by it and then by the second: (2, 5) comes
// before (3, 4). Callers pass the lower serial first; otherwise one pair would get two keys.
uint64_t KeyOf(unsigned int a, unsigned int b) { return (static_cast<uint64_t>(a) << 32) | b; }

Object& ObjectOf(const ContactTracker::Side& side) {
    return side.body ? side.body->gameObject() : side.scenery->gameObject();
}

// The objects told about a touch: the body's object, then each of its
// colliders' objects that touch now, in the order of the contacts.
void Recipients(const ContactTracker::Side& side, const std::vector<ContactPoint>& contacts,
                std::vector<Object*>& found) {
    found.clear();
    found.push_back(&ObjectOf(side));
    for (const ContactPoint& p : contacts) {
        Object* o = &p.thisCollider->gameObject();
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
    }
}

// The separation is the same from either side; only the normal and the two colliders change
// places.
ContactPoint Flipped(const ContactPoint& p) {
    return {p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider};
}

template <typename F>
void ForEachLiveComponent(Object& object, F&& call) {
    // Index loop: a callback may add components, or deactivate the object.
    for (size_t i = 0; i < object.components().size() && object.activeInHierarchy(); ++i) {
        Component* c = object.components()[i].get();
        if (c->enabled()) call(*c);
    }
}

}  // namespace

void ContactTracker::AddContacts(const Side& a, const Side& b, const ContactPoint* points, size_t count,
                                 bool wentThrough) {
    // An index rather than a pointer, because points_ may move in memory as later manifolds are
    // added.
    const auto first = static_cast<uint32_t>(points_.size());
    points_.insert(points_.end(), points, points + count);
    const auto n = static_cast<uint32_t>(count);
    // Only the sides are put in order here; the points stay as they came. Serials 7 and 3 are
    // stored as a = 3, b = 7 with flipped set, and Compare turns the points round later.
    if (a.serial < b.serial) touches_.push_back({KeyOf(a.serial, b.serial), a, b, first, n, false, wentThrough});
    else touches_.push_back({KeyOf(b.serial, a.serial), b, a, first, n, true, wentThrough});
}

void ContactTracker::AddNear(const Side& a, const Side& b) {
    const Side& low = a.serial < b.serial ? a : b;
    const Side& high = &low == &a ? b : a;
    // The velocities are copied now because they are wanted one step later; scenery counts as
    // standing still.
    const auto before = [](const Side& s) { return s.body ? s.body->preStepVelocity_ : glm::vec3(0.0f); };
    near_.push_back({KeyOf(low.serial, high.serial), low.serial, high.serial, before(low), before(high)});
}

// Relies on nearBefore_ being sorted by key. If a pair was recorded more than once, the entry that
// arrived first is found. The pointer holds only until nearBefore_ changes.
const ContactTracker::Approach* ContactTracker::NearBefore(uint64_t key) const {
    const auto it = std::lower_bound(nearBefore_.begin(), nearBefore_.end(), key,
                                     [](const Approach& n, uint64_t k) { return n.key < k; });
    return it != nearBefore_.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::AddTriggerOverlap(Collider& a, Collider& b) {
    Collider* low = a.serial_ < b.serial_ ? &a : &b;
    Collider* high = low == &a ? &b : &a;
    overlaps_.push_back(KeyOf(low->serial_, high->serial_));
    overlapColliders_.push_back(low);
    overlapColliders_.push_back(high);
}

size_t ContactTracker::Seen(const Side& self, const Side& other, Collider* otherCollider, const Approach* approach) {
    // Slots past collisionCount_ are left from earlier steps and are used again, so their contact
    // vectors keep their memory.
    if (collisionCount_ == collisions_.size()) collisions_.emplace_back();
    Collision& c = collisions_[collisionCount_];
    c.contacts.clear();
    c.rigidbody = other.body;
    c.gameObject = &ObjectOf(other);
    c.collider = otherCollider;
    c.relativeVelocity = VelocityBefore(other, approach) - VelocityBefore(self, approach);
    return collisionCount_++;
}

// Matched by serial, not by position: an approach holds the lower serial first, while callers ask
// for either side.
glm::vec3 ContactTracker::VelocityBefore(const Side& side, const Approach* approach) {
    if (approach && side.serial == approach->serialA) return approach->velocityA;
    if (approach && side.serial == approach->serialB) return approach->velocityB;
    return side.body ? side.body->preStepVelocity_ : glm::vec3(0.0f);
}

// Looks in the pairs left by the last Deliver. A new pair takes the velocities from its approach,
// if one was recorded; a pair that has only gone through so far takes the current ones. When the
// result is false, velocity is left as it was.
bool ContactTracker::ComingThroughVelocity(const Side& a, const Side& b, glm::vec3& velocity) const {
    const uint64_t key = a.serial < b.serial ? KeyOf(a.serial, b.serial) : KeyOf(b.serial, a.serial);
    const auto touching = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                           [](const Pair& p, uint64_t k) { return p.key < k; });
    const bool touchedBefore = touching != pairs_.end() && touching->key == key;
    if (touchedBefore && !touching->wentThrough) return false;
    const Approach* approach = touchedBefore ? nullptr : NearBefore(key);
    velocity = VelocityBefore(b, approach) - VelocityBefore(a, approach);
    return true;
}

// With told = {body, wheel} and now = {body, door}, the wheel gets an exit, then the body a stay
// and the door an enter. A changed order alone still gives only stays. Afterwards told holds the
// objects of now.
void ContactTracker::Tell(std::vector<Ref<Object>>& told, const std::vector<Object*>& now, size_t collision) {
    const bool same = told.size() == now.size() &&
                      std::equal(now.begin(), now.end(), told.begin(),
                                 [](Object* o, const Ref<Object>& r) { return r.get() == o; });
    if (same) {
        // The usual case while two bodies rest on each other: only stays.
        for (const Ref<Object>& r : told) events_.push_back({Kind::Stay, r, collision});
        return;
    }
    for (const Ref<Object>& before : told) {
        Object* o = before.get();
        if (o && std::find(now.begin(), now.end(), o) == now.end()) events_.push_back({Kind::Exit, before, collision});
    }
    // Built apart from told, which the loop still searches to tell a stay from an enter.
    std::vector<Ref<Object>> next;
    for (Object* o : now) {
        const bool known = std::any_of(told.begin(), told.end(), [o](const Ref<Object>& r) { return r.get() == o; });
        next.emplace_back(o);
        events_.push_back({known ? Kind::Stay : Kind::Enter, next.back(), collision});
    }
    told = std::move(next);
}

// Needs at least one touch, whose first point exists, since that point names the colliders kept in
// lastA and lastB.
void ContactTracker::Compare(Pair& pair, const uint32_t* begin, const uint32_t* end, const Approach* approach) {
    const Touch& first = touches_[*begin];
    const ContactPoint& p = points_[first.first];
    pair.lastA = first.flipped ? p.otherCollider : p.thisCollider;
    pair.lastB = first.flipped ? p.thisCollider : p.otherCollider;
    const size_t forA = Seen(pair.a, pair.b, pair.lastB, approach);
    const size_t forB = Seen(pair.b, pair.a, pair.lastA, approach);
    // Taken after both calls to Seen, as either may add to collisions_.
    std::vector<ContactPoint>& pointsA = collisions_[forA].contacts;
    std::vector<ContactPoint>& pointsB = collisions_[forB].contacts;
    for (const uint32_t* t = begin; t != end; ++t) {
        const Touch& touch = touches_[*t];
        for (uint32_t i = touch.first; i < touch.first + touch.count; ++i) {
            // Each point goes to both sides, turned round for one of them: a normal of (0, 1, 0)
            // for a is (0, -1, 0) for b.
            pointsA.push_back(touch.flipped ? Flipped(points_[i]) : points_[i]);
            pointsB.push_back(touch.flipped ? points_[i] : Flipped(points_[i]));
        }
    }
    // A child object whose collider stopped touching while the bodies still
    // touch is told of the exit with the pair's collision of this step.
    Recipients(pair.a, pointsA, scratch_);
    Tell(pair.inA, scratch_, forA);
    Recipients(pair.b, pointsB, scratch_);
    Tell(pair.inB, scratch_, forB);
}

// An empty list of touching objects makes Tell send an exit to each one told before that still
// exists. The collision has no contacts, and its collider is null if that collider has since been
// forgotten.
void ContactTracker::End(Pair& pair) {
    Tell(pair.inA, {}, Seen(pair.a, pair.b, pair.lastB));
    Tell(pair.inB, {}, Seen(pair.b, pair.a, pair.lastA));
}

void ContactTracker::Deliver() {
    // Sorting indices by key, ties by arrival, keeps each pair's points in Bullet's order.
    sorted_.resize(touches_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = {touches_[i].key, i};
    std::sort(sorted_.begin(), sorted_.end());
    order_.resize(sorted_.size());
    for (size_t i = 0; i < sorted_.size(); ++i) order_[i] = sorted_[i].second;
    collisionCount_ = 0;
    events_.clear();
    // Collisions are filled in place: no reallocation may move them meanwhile.
    collisions_.reserve(2 * (pairs_.size() + touches_.size()));

    std::vector<Pair> next;
    next.reserve(pairs_.size() + 8);
    size_t old = 0;
    for (size_t i = 0; i < order_.size();) {
        const uint64_t key = touches_[order_[i]].key;
        // Touches i up to but not including j belong to one pair, which may have several
        // manifolds.
        size_t j = i;
        while (j < order_.size() && touches_[order_[j]].key == key) ++j;
        // Both lists are sorted, so old pairs with a smaller key did not touch in this step. With
        // old keys 1, 3, 4 and new keys 3, 5, pairs 1 and 4 end, 3 goes on and 5 begins.
        for (; old < pairs_.size() && pairs_[old].key < key; ++old) End(pairs_[old]);
        Pair pair;
        const bool touchedBefore = old < pairs_.size() && pairs_[old].key == key;
        // Carries over the objects already told; a new pair starts with none, so all its
        // recipients get an enter.
        if (touchedBefore) pair = std::move(pairs_[old++]);
        pair.key = key;
        pair.a = touches_[order_[i]].a;
        pair.b = touches_[order_[i]].b;
        const bool throughNow = std::all_of(order_.data() + i, order_.data() + j,
                                            [this](uint32_t t) { return touches_[t].wentThrough; });
        // One solid touch settles it for as long as the pair keeps touching: through, solid,
        // through gives true, false, false.
        pair.wentThrough = throughNow && (!touchedBefore || pair.wentThrough);
        Compare(pair, order_.data() + i, order_.data() + j, touchedBefore ? nullptr : NearBefore(key));
        next.push_back(std::move(pair));
        i = j;
    }
    for (; old < pairs_.size(); ++old) End(pairs_[old]);
    pairs_ = std::move(next);
    touches_.clear();
    points_.clear();
    // Must come after the loop above, which still looks up the approaches of the step before.
    nearBefore_.swap(near_);
    near_.clear();
    std::stable_sort(nearBefore_.begin(), nearBefore_.end(),
                     [](const Approach& l, const Approach& r) { return l.key < r.key; });

    // Triggers: one pair per two colliders, however many points they share.
    std::vector<TriggerPair> overlapping;
    for (size_t i = 0; i < overlaps_.size(); ++i) {
        overlapping.push_back({overlaps_[i], overlapColliders_[2 * i], overlapColliders_[2 * i + 1]});
    }
    std::stable_sort(overlapping.begin(), overlapping.end(),
                     [](const TriggerPair& l, const TriggerPair& r) { return l.key < r.key; });
    // std::unique drops only neighbouring duplicates, hence the sort by key first.
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end(),
                                  [](const TriggerPair& l, const TriggerPair& r) { return l.key == r.key; }),
                      overlapping.end());
    triggerEvents_.clear();
    size_t before = 0;
    for (const TriggerPair& now : overlapping) {
        for (; before < triggers_.size() && triggers_[before].key < now.key; ++before) {
            triggerEvents_.push_back({Kind::Exit, triggers_[before].a, triggers_[before].b});
        }
        // A pair present in both steps gives no event, as triggers have no stay callback.
        if (before < triggers_.size() && triggers_[before].key == now.key) ++before;
        else triggerEvents_.push_back({Kind::Enter, now.a, now.b});
    }
    for (; before < triggers_.size(); ++before) {
        triggerEvents_.push_back({Kind::Exit, triggers_[before].a, triggers_[before].b});
    }
    triggers_ = std::move(overlapping);
    overlaps_.clear();
    overlapColliders_.clear();

    // Callbacks may end pairs (ForgetSide) but never touch the lists walked here.
    for (const Event& e : events_) {
        // An earlier callback may have done away with the recipient, so the reference is resolved
        // only now.
        Object* o = e.recipient.get();
        if (!o) continue;
        const Collision& collision = collisions_[e.collision];
        ForEachLiveComponent(*o, [&](Component& c) {
            if (e.kind == Kind::Enter) c.OnCollisionEnter(collision);
            else if (e.kind == Kind::Stay) c.OnCollisionStay(collision);
            else c.OnCollisionExit(collision);
        });
    }
    for (const TriggerEvent& e : triggerEvents_) {
        DeliverTrigger(e);
        // The same event with the sides swapped, so that both colliders' objects hear of it.
        DeliverTrigger({e.kind, e.other, e.self});
    }
}

void ContactTracker::DeliverTrigger(const TriggerEvent& event) {
    // Checked at each delivery, because an earlier callback in the same walk may have taken either
    // collider out of physics.
    if (!event.self->registered_ || !event.other->registered_) return;
    Object& own = event.self->gameObject();
    std::vector<Object*> recipients{&own};
    Rigidbody* body = event.self->attachedRigidbody();
    // The body's object is told too, but not twice when the collider sits on that same object.
    if (body && &body->gameObject() != &own) recipients.push_back(&body->gameObject());
    for (Object* o : recipients) {
        ForEachLiveComponent(*o, [&](Component& c) {
            if (event.kind == Kind::Enter) c.OnTriggerEnter(*event.other);
            else c.OnTriggerExit(*event.other);
        });
    }
}

// Erasing keeps the order of the rest, so the binary searches by key still work. Events already
// recorded refer to collisions_, not pairs_, so this may be called from a callback.
void ContactTracker::ForgetSide(unsigned int serial) {
    std::erase_if(pairs_, [serial](const Pair& p) { return p.a.serial == serial || p.b.serial == serial; });
    std::erase_if(nearBefore_, [serial](const Approach& n) { return n.serialA == serial || n.serialB == serial; });
}

// Contact pairs stay, since the body may still touch with its other colliders; only the pointer is
// cleared, so that a later exit does not hand out a collider that is gone.
void ContactTracker::ForgetCollider(const Collider& collider) {
    std::erase_if(triggers_, [&](const TriggerPair& p) { return p.a == &collider || p.b == &collider; });
    for (Pair& p : pairs_) {
        if (p.lastA == &collider) p.lastA = nullptr;
        if (p.lastB == &collider) p.lastB = nullptr;
    }
}

// Leaves the events and collisions alone: Deliver may be walking them, and it resets them itself
// at its next start.
void ContactTracker::Clear() {
    touches_.clear();
    points_.clear();
    overlaps_.clear();
    overlapColliders_.clear();
    pairs_.clear();
    triggers_.clear();
    near_.clear();
    nearBefore_.clear();
}

}  // namespace engine
