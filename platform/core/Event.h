#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Subscription.h"

namespace engine {

// Something that happens, told to whoever subscribed, in the order they
// subscribed. Each subscriber holds the Subscription it got, and the event
// forgets the subscriber when that ends. While the event is raised a
// subscriber may end its own or another subscription (the ended ones are not
// called again) and may subscribe more (they hear the next raise, not this
// one). An event that dies first leaves its subscriptions ended.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    ~Event() { slots_->alive = false; }
    // Moving an event takes its subscribers along; the one moved from is left without any.
    Event(Event&& other) : slots_(std::exchange(other.slots_, std::make_shared<Slots>())) {}
    // Drops this event's subscribers and takes the other's.
    Event& operator=(Event&& other) {
        if (this != &other) {
            slots_->alive = false;
            slots_ = std::exchange(other.slots_, std::make_shared<Slots>());
        }
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Calls handler at every raise until the returned subscription ends.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++slots_->lastId;
        slots_->list.push_back(std::make_shared<Slot>(Slot{id, std::move(handler)}));
        return Subscription(slots_, id);
    }

    // Calls every subscriber there is now, synchronously, in subscription order.
    void Raise(Args... args) {
        // Held for the whole raise: a subscriber may destroy or replace this event.
        const std::shared_ptr<Slots> slots = slots_;
        const Raising raising(*slots);
        const size_t count = slots->list.size();
        for (size_t i = 0; i < count && slots->alive; ++i) {
            // Held for the call: the subscriber may end itself or subscribe more while it runs.
            const std::shared_ptr<Slot> slot = slots->list[i];
            if (!slot->ended) slot->handler(args...);
        }
    }

    // No subscriber at all (one ended during a raise counts until that raise is over).
    bool empty() const { return slots_->list.empty(); }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool ended = false;
    };
    struct Slots final : Subscription::Source {
        std::vector<std::shared_ptr<Slot>> list;  // in subscription order
        std::uint64_t lastId = 0;
        int raises = 0;  // raises under way; nested when a subscriber raises the event again
        bool alive = true;

        void Unsubscribe(std::uint64_t id) override {
            for (const auto& slot : list) {
                if (slot->id == id) slot->ended = true;
            }
            if (raises == 0) Compact();
        }
        // Ended slots leave the list only between raises, so a raise's indices stay valid.
        void Compact() {
            std::erase_if(list, [](const auto& slot) { return slot->ended; });
        }
    };
    class Raising {
    public:
        explicit Raising(Slots& slots) : slots_(slots) { ++slots_.raises; }
        ~Raising() {
            if (--slots_.raises == 0) slots_.Compact();
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

    private:
        Slots& slots_;
    };

    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
