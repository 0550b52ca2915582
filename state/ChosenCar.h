#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The car model the player drives, among the cars a scene holds (each named
// as its model), by the saved "carName". A fresh install has none saved and
// drives the first of them, the car the garage shows first.
class ChosenCar {
public:
    // The first car named by the saved "carName"; with no name saved, the
    // first of cars; nullptr for a saved name no car has, or no cars.
    static engine::Object* Among(const std::vector<engine::Ref<engine::Object>>& cars);
};
