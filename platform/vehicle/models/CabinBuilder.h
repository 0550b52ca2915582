#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"
#include "platform/vehicle/models/BodyShape.h"

namespace engine {

// What the dummy sits in, seen through the glass: the two front seats with
// their backrests leaning as the seated dummy leans and their headrests, the
// dashboard under the windscreen and the steering wheel where the dummy's
// hands reach, on its column into the dashboard. Car axes, one mesh.
class CabinBuilder {
public:
    // seat is the seated dummy's hip point on the driver's side.
    static std::shared_ptr<Mesh> Build(const BodyShape& shape, const glm::vec3& seat);
};

}  // namespace engine
