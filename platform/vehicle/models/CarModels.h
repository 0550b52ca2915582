#pragma once

#include <string>
#include <vector>

#include "platform/vehicle/models/CarModelParams.h"

namespace engine {

// The game's car models in garage order, as their data files give them
// (ModelFiles): hatchback, sedan, sports, suv, pickup and the secret car
// "hidden". Their names are the cars' object names.
class CarModels {
public:
    static const std::vector<CarModelParams>& Specs();
    // nullptr (logged) for a name that is no car model.
    static const CarModelParams* Find(const std::string& name);
};

}  // namespace engine
