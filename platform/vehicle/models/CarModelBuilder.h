#pragma once

#include "platform/vehicle/models/CarGeometry.h"
#include "platform/vehicle/models/CarModelParams.h"

namespace engine {

// Turns a car model's parameters into its meshes and their layout: the body
// shell with its windows, the eight detachable parts lying on the body with
// their hinges and box colliders, the wheels in their arches, the lamps,
// mirrors and exhaust, the body's collider hull, the seat and the windscreen,
// and what is only seen: the cabin, the window frames, arch liners and grille,
// door handles, indicators, the cracked glass and the bare metal under each part.
class CarModelBuilder {
public:
    // Never fails: out-of-range parameters are corrected with a log line (see BodyShape).
    static CarGeometry Build(const CarModelParams& spec);
};

}  // namespace engine
