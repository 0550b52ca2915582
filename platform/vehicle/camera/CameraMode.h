#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

namespace engine {

// What the driving camera shows. ThirdPerson, Hood and Top are the player's
// driving views (ChangeCamera cycles them); Cinematic plays the rig's animated
// camera; AutoRotate orbits the car in the garage; Wheel, Body and Smoke are
// the customisation views of the wheels, the paint and the tyre smoke.
enum class CameraMode { ThirdPerson, Hood, Top, Cinematic, AutoRotate, Wheel, Body, Smoke };

template <>
struct EnumNames<CameraMode> {
    static constexpr std::pair<const char*, CameraMode> values[] = {
        {"ThirdPerson", CameraMode::ThirdPerson}, {"Hood", CameraMode::Hood},
        {"Top", CameraMode::Top},                 {"Cinematic", CameraMode::Cinematic},
        {"AutoRotate", CameraMode::AutoRotate},   {"Wheel", CameraMode::Wheel},
        {"Body", CameraMode::Body},               {"Smoke", CameraMode::Smoke}};
};

}  // namespace engine
