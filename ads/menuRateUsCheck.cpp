/*
 * Registers menuRateUsCheck with no fields of its own; the behaviour is inherited from
 * rateUsMenuCheck.
 */
#include "ads/menuRateUsCheck.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(menuRateUsCheck) {}
