#include "camera/CameraFollow.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CameraFollow) { type.Field("target", &CameraFollow::target); }

void CameraFollow::Update() {
    if (target) transform().LookAt(target->transform());
}
