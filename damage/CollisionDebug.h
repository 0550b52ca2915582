#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

// A debugging aid: logs a name with a vector.
class CollisionDebug : public engine::Component {
public:
    // Logs name followed by the vector, "Impactvec3(0.000000, 0.000000, -12.000000)".
    void PrintDebug(const std::string& name, const glm::vec3& vector);
};
