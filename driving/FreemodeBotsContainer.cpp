/*
 * Hands its own object to PrepareTrafficCars when it starts.
 */
#include "driving/FreemodeBotsContainer.h"

#include "driving/TrafficCars.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FreemodeBotsContainer) {}

void FreemodeBotsContainer::Start() { PrepareTrafficCars(gameObject()); }
