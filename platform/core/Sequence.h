#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class SequenceTask;

// What a running sequence is waiting for.
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Condition };

// A timed sequence: a coroutine that runs across frames on the main thread.
//
//     Sequence HoldAndRelease() {
//         co_await WaitSeconds(0.3f);
//         ...
//     }
//
// Start one with Component::StartSequence; a sequence may co_await another
// Sequence, which runs to its end before the caller goes on.
class Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the caller's task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started sequence; 0 is none.
using SequenceHandle = uint64_t;

// A wait; created by the helpers below and co_awaited.
struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Game seconds: stretched by slow motion, stopped while the time scale is 0.
inline Wait WaitSeconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Real seconds: run on while paused.
inline Wait WaitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline Wait NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline Wait EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline Wait NextPhysicsStep() { return {WaitKind::PhysicsStep, 0.0, {}}; }
// Checked every frame after the frame updates; resumes the first time it holds.
// Name a capturing lambda before the co_await: GCC 12 destroys a lambda
// written inside the co_await expression twice.
inline Wait WaitUntil(std::function<bool()> condition) { return {WaitKind::Condition, 0.0, std::move(condition)}; }

}  // namespace engine
