#include "damage/FracturesClear.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

engine::Ref<FracturesClear> FracturesClear::Instance;

REGISTER_COMPONENT(FracturesClear) { type.Method("ClearFractures", &FracturesClear::ClearFractures); }

void FracturesClear::Awake() { Instance = this; }

void FracturesClear::ClearFractures() { StartSequence(ClearFirstChild()); }

engine::Sequence FracturesClear::ClearFirstChild() {
    engine::Log::Line("Clear start");
    co_await engine::WaitSeconds(2.0);
    // A child destroyed earlier this frame is still in the tree until the frame
    // ends; the next one is the first that is left.
    for (engine::Transform* child : transform().children()) {
        if (child->object().destroyPending()) continue;
        engine::Object::Destroy(&child->object());
        break;
    }
}
