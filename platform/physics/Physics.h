#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Questions about the physics world and its layer matrix. Queries see the
// poses of the last physics step and every collider enabled since.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The nearest solid collider (triggers too when hitTriggers) on the layers
    // of layerMask that a ray from origin along direction meets within
    // maxDistance metres; false when none or when direction is zero.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kAllLayers,
                        bool hitTriggers = false);

    // Every collider that reaches into the sphere (radius in metres), each
    // once, in the order they joined physics.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Layers 0..31; the change applies to pairs that meet from now on and to those touching now.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
