#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A subscriber's place in an Event. While it lives the event calls the
// subscriber; once it is destroyed or Reset the event never calls it again.
// Move-only, and harmless when it outlives its event. A component keeps its
// subscriptions as members and resets them in OnDisable or OnDestroy.
class Subscription {
public:
    // The side of an event's subscriber list that its subscriptions see.
    class Source {
    public:
        virtual ~Source() = default;
        virtual void Unsubscribe(std::uint64_t id) = 0;
    };

    Subscription() = default;
    // For Event::Subscribe.
    Subscription(std::weak_ptr<Source> source, std::uint64_t id);
    Subscription(Subscription&& other) noexcept;
    // Ends this subscription and takes over the other's.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Ends the subscription now, even from inside the subscriber's own call;
    // nothing when it has ended already.
    void Reset();

private:
    std::weak_ptr<Source> source_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
