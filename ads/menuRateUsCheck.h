#pragma once

#include "ads/rateUsMenuCheck.h"

// The same first-launch check, under the name other menu elements carry.
class menuRateUsCheck : public rateUsMenuCheck {};
