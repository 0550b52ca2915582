#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

namespace engine {

// Which wheels the engine drives.
enum class Drivetrain { FWD, RWD, AWD };

template <>
struct EnumNames<Drivetrain> {
    static constexpr std::pair<const char*, Drivetrain> values[] = {
        {"FWD", Drivetrain::FWD}, {"RWD", Drivetrain::RWD}, {"AWD", Drivetrain::AWD}};
};

}  // namespace engine
