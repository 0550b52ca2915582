/*
 * Ties a subscriber's registration to an object's lifetime through a weak pointer and an id;
 * moving hands both over and leaves the source object with id 0.
 */
#include "platform/core/Subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(std::weak_ptr<Source> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        source_ = std::move(other.source_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
    // The lock keeps the source alive until Unsubscribe returns; an expired one is skipped.
    if (const std::shared_ptr<Source> source = source_.lock()) source->Unsubscribe(id_);
    source_.reset();
    id_ = 0;
}

}  // namespace engine
