/*
 * Registers the stats under their field names; GarageController reads them to fill its window.
 */
#include "garage/CarStats.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CarStats) {
    type.Field("CarName", &CarStats::CarName)
        .Field("TopSpeedValue", &CarStats::TopSpeedValue)
        .Field("AccelValue", &CarStats::AccelValue)
        .Field("ControlValue", &CarStats::ControlValue);
}
