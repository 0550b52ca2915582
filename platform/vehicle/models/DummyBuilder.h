#pragma once

#include <vector>

#include "platform/vehicle/models/DummyGeometry.h"
#include "platform/vehicle/models/DummyModelParams.h"

namespace engine {

// Builds crash-test dummies from capsules, boxes and spheres: hips, torso,
// head, upper and lower arms and legs, seated as if holding a steering wheel.
class DummyBuilder {
public:
    // Out-of-range scale or recline is corrected with a log line.
    static DummyGeometry Build(const DummyModelParams& spec);
    // The game's dummy models in selection order, as their data files give
    // them (ModelFiles): classic, hybrid, child.
    static const std::vector<DummyModelParams>& Specs();
};

}  // namespace engine
