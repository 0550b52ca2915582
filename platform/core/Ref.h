#pragma once

#include <memory>

namespace engine {

// Shared between an object or component and every Ref to it; cleared when the
// referent is really destroyed (at the end of the frame of its Destroy).
struct Lifetime {
    bool alive = true;
};

// A reference to an object or component that reads as null once the referent
// is destroyed, so that a static Instance left over from an unloaded scene is
// never a dangling pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <typename U>
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void Reset(T* target) {
        target_ = target;
        life_ = target ? target->lifetime() : nullptr;
    }

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    template <typename U>
    friend class Ref;

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
