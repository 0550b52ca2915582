/*
 * Hands its own object to PrepareTrafficCars when it starts.
 */
#include "driving/CityBotsContainer.h"

#include "driving/TrafficCars.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CityBotsContainer) {}

void CityBotsContainer::Start() { PrepareTrafficCars(gameObject()); }
