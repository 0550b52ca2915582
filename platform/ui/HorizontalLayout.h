#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Lines its children up from left to right (see LayoutGroup).
class HorizontalLayout : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(false) {}
};

}  // namespace engine
