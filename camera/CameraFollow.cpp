/*
 * Aims through DrawnPosition in LateUpdate, so the view follows the interpolated pose and does not
 * jump between physics steps.
 */
#include "camera/CameraFollow.h"

#include "camera/DrawnPosition.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CameraFollow) { type.Field("target", &CameraFollow::target); }

void CameraFollow::LateUpdate() {
    if (target) transform().LookAt(DrawnPosition(*target));
}
