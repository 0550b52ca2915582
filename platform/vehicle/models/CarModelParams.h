#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/vehicle/models/BackHoodStyle.h"
#include "platform/vehicle/models/CarStats.h"

namespace engine {

// The plain parameters of one car model, in metres and degrees, in the car's
// own axes (x right, y up, z forward; origin on the ground under the centre).
// Heights are above the ground. The values come from the model's data file
// (ModelFiles); CarModelBuilder turns them into geometry.
struct CarModelParams {
    std::string name;  // object name of the car and prefix of its meshes

    // Overall size.
    float length = 0.0f;
    float width = 0.0f;
    float height = 0.0f;  // top of the roof

    // Running gear.
    float wheelbase = 0.0f;
    float axleOffset = 0.0f;  // how far the middle of the wheelbase sits ahead of the body's middle
    float track = 0.0f;       // between the wheels' centre planes
    float groundClearance = 0.0f;
    float wheelRadius = 0.0f;
    float wheelWidth = 0.0f;

    // Side silhouette, front to back: the nose, the bonnet up to the windscreen
    // base, the windscreen, the roof, the rear window down to the deck, the boot.
    float noseHeight = 0.0f;       // top of the front face
    float bonnetLength = 0.0f;     // from the front to the windscreen base
    float cowlHeight = 0.0f;       // windscreen base
    float windscreenAngle = 0.0f;  // above the horizontal
    float rearWindowAngle = 0.0f;  // above the horizontal
    float bootLength = 0.0f;       // from the rear window base to the back
    float deckHeight = 0.0f;       // rear window base
    float tailHeight = 0.0f;       // top of the back face
    float beltHeight = 0.0f;       // door tops and window bottoms
    float tumblehome = 0.0f;       // how much narrower the roof is on each side than the body
    float noseTaper = 0.0f;        // how much narrower the nose is on each side, seen from above
    float cornerRadius = 0.0f;     // rounding of the body's edges

    // Detachable parts.
    float bumperDepth = 0.0f;     // how far the bumpers stand out of the body
    float bumperHeight = 0.0f;    // from the bottom of the body
    bool plasticBumpers = false;  // unpainted dark bumpers instead of body colour
    BackHoodStyle backHood = BackHoodStyle::DeckLid;
    float frontDoorShare = 0.0f;  // of the door line between the arches; long front doors for coupés

    float seatHeight = 0.0f;  // the seated dummy's hip point above the ground

    glm::vec4 color{0.0f};  // paint
    CarStats stats;
};

}  // namespace engine
