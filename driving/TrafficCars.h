#pragma once

#include "platform/core/Object.h"

// Readies the traffic placed under a free ride's container: every car
// controller among its active descendants (the container included), in
// hierarchy order, gets its engine started at once and loses its car health,
// so that traffic never wrecks nor shows on the player's health display; a
// car of the player's own model (carName) is hidden.
void PrepareTrafficCars(engine::Object& container);
