#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/vehicle/models/CarModelParams.h"

namespace engine {

// A car's wheel, axle along x and centred on the hub: a tyre with a tread of
// staggered blocks either side of a rib round its crown, and a dished rim with five spokes and a
// hub cap on each face, so that it reads turning from either side.
class WheelBuilder {
public:
    static std::shared_ptr<Mesh> Build(const CarModelParams& spec);
};

}  // namespace engine
