#pragma once

#include "platform/core/Component.h"

// Keeps its object's forward axis turned to the camera that draws the scene,
// after every frame: a sign that always reads. Upright, it only turns about
// the vertical and never tips back.
class Billboard : public engine::Component {
public:
    bool upright = true;

    void LateUpdate() override;
};
