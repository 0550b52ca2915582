/*
 * Moves control between the nested coroutines of one task. Awaiting a sequence hands it the
 * caller's task and starts it at once, and its end jumps straight back to the caller. A wait notes
 * in the task which coroutine to resume and on what terms, then control returns to whoever resumed
 * the task. The outermost sequence needs its task pointer set before its first wait.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Log.h"
#include "platform/core/SequenceTask.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // After an error finished is already set, so the outer callers are not resumed behind a failed
    // inner sequence.
    if (p.continuation && p.task && !p.task->finished) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends its whole task; the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Line(std::string("sequence ended by an error: ") + e.what());
    } catch (...) {
        Log::Line("sequence ended by an unknown error");
    }
    if (task) task->finished = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle caller) noexcept {
    handle_.promise().task = caller.promise().task;
    handle_.promise().continuation = caller;
    return handle_;
}

void Wait::await_suspend(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    task->current = h;
    task->kind = kind;
    task->condition = std::move(condition);
    task->waitSerial = World::Get().NextWaitSerial();
    // Each deadline is on its own clock: a 0.3 s game wait begun at game time 10 ends at 10.3.
    // NextFrame stores the frame in which the wait began.
    if (kind == WaitKind::GameSeconds) task->deadline = Time::time() + seconds;
    else if (kind == WaitKind::RealSeconds) task->deadline = Time::realtimeSinceStartup() + seconds;
    else if (kind == WaitKind::NextFrame) task->deadline = static_cast<double>(Time::frameCount());
}

}  // namespace engine
