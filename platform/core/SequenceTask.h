#pragma once

#include <coroutine>
#include <functional>

#include "platform/core/Sequence.h"

namespace engine {

class Component;

// The running state of one started sequence; owned by the World.
class SequenceTask {
public:
    SequenceHandle id = 0;
    Component* owner = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> current;  // the innermost awaiting coroutine
    WaitKind kind = WaitKind::None;
    double deadline = 0.0;
    std::function<bool()> condition;
    unsigned long waitSerial = 0;  // when the wait began; a pass skips waits begun during it
    bool running = false;
    bool finished = false;
};

}  // namespace engine
