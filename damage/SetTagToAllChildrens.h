#pragma once

#include <string>

#include "platform/core/Component.h"

// Marks every collider's object of a whole vehicle (or any object tree) with
// one tag when the scene starts, inactive children included.
class SetTagToAllChildrens : public engine::Component {
public:
    std::string TagToSet = "car";

    void Start() override;
};
