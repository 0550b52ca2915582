#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Stacks its children from the top down (see LayoutGroup).
class VerticalLayout : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(true) {}
};

}  // namespace engine
