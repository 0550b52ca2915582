#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/vehicle/models/BackHoodStyle.h"
#include "platform/vehicle/models/CarStats.h"

namespace engine {

// The plain parameters of one car model, in metres and degrees, in the car's
// own axes (x right, y up, z forward; origin on the ground under the centre).
// Heights are above the ground. CarModelBuilder turns them into geometry.
struct CarModelParams {
    std::string name = "car";  // object name of the car and prefix of its meshes

    // Overall size.
    float length = 4.4f;
    float width = 1.76f;
    float height = 1.45f;  // top of the roof

    // Running gear.
    float wheelbase = 2.65f;
    float axleOffset = 0.0f;  // how far the middle of the wheelbase sits ahead of the body's middle
    float track = 1.5f;       // between the wheels' centre planes
    float groundClearance = 0.16f;
    float wheelRadius = 0.32f;
    float wheelWidth = 0.21f;

    // Side silhouette, front to back: the nose, the bonnet up to the windscreen
    // base, the windscreen, the roof, the rear window down to the deck, the boot.
    float noseHeight = 0.72f;      // top of the front face
    float bonnetLength = 1.15f;    // from the front to the windscreen base
    float cowlHeight = 0.95f;      // windscreen base
    float windscreenAngle = 30.0f; // above the horizontal
    float rearWindowAngle = 35.0f; // above the horizontal
    float bootLength = 0.9f;       // from the rear window base to the back
    float deckHeight = 1.0f;       // rear window base
    float tailHeight = 0.95f;      // top of the back face
    float beltHeight = 0.93f;      // door tops and window bottoms
    float tumblehome = 0.14f;      // how much narrower the roof is on each side than the body
    float noseTaper = 0.06f;       // how much narrower the nose is on each side, seen from above
    float cornerRadius = 0.12f;    // rounding of the body's edges

    // Detachable parts.
    float bumperDepth = 0.07f;   // how far the bumpers stand out of the body
    float bumperHeight = 0.26f;  // from the bottom of the body
    bool plasticBumpers = false; // unpainted dark bumpers instead of body colour
    BackHoodStyle backHood = BackHoodStyle::DeckLid;
    float frontDoorShare = 0.52f;  // of the door line between the arches; long front doors for coupés

    float seatHeight = 0.48f;  // the seated dummy's hip point above the ground

    glm::vec4 color{0.8f, 0.1f, 0.1f, 1.0f};  // paint
    CarStats stats;  // a first guess that the handling is tuned to
};

}  // namespace engine
