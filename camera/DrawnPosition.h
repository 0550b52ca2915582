#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Object.h"

// Where the object is drawn this frame, for the cameras and gauges that
// follow a car or a dummy. A body that interpolates holds the pose of the
// last physics step until the physics world writes its blend for the frame
// (after LateUpdate), and the last frame's blend in a frame without a step,
// so a plain read jumps back and forth as it moves; this writes the blend
// first. Call it from LateUpdate.
glm::vec3 DrawnPosition(const engine::Object& object);
