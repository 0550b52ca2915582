#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/fracture/FracturePattern.h"
#include "platform/fracture/FracturePiece.h"

namespace engine {

// Cuts a box (width along x, height along y, thickness along z, centred on
// the origin) into pieces that fill it. The same arguments always give the
// same pieces.
class FractureCutter {
public:
    // Exactly count pieces (at least 1); their volumes add up to the box's.
    static std::vector<FracturePiece> Cut(FracturePattern pattern, const glm::vec3& size, int count, uint32_t seed);
};

}  // namespace engine
