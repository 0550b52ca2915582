#pragma once

#include "platform/core/Component.h"

// The zoom of a crash camera: it keeps what the camera's CameraFollow looks
// at a steady size on the screen, however far it is, by narrowing the field
// of view so that the view's height spans framedHeight metres at the target.
// Never wider than the camera's own field of view, never narrower than
// minFieldOfView. It touches only the camera's view, never the scene.
class FollowZoom : public engine::Component {
public:
    float framedHeight = 7.0f;    // metres the view's height spans at the target
    float minFieldOfView = 6.0f;  // degrees

    // The field of view (degrees, vertical) that frames framedHeight metres
    // at that distance (metres), held between minFieldOfView and widest.
    float FieldOfViewAt(float distance, float widest) const;

    void Start() override;
    void LateUpdate() override;

private:
    float widest_ = 0.0f;  // the camera's own field of view, degrees
};
