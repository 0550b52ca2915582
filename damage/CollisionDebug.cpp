/*
 * Writes a name and a vector as one log line, using GLM's text form with no separator between
 * them.
 */
#include "damage/CollisionDebug.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CollisionDebug) {}

void CollisionDebug::PrintDebug(const std::string& name, const glm::vec3& vector) {
    engine::Log::Line(name + glm::to_string(vector));
}
