#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

namespace engine {

// How a pre-fractured wall or pane is cut into pieces.
enum class FracturePattern {
    Bricks,  // courses of bricks, every other course offset by half a brick
    Chunks,  // irregular slabs of broken concrete
    Shards,  // glass splinters radiating from the middle of the pane
};

template <>
struct EnumNames<FracturePattern> {
    static constexpr std::pair<const char*, FracturePattern> values[] = {
        {"Bricks", FracturePattern::Bricks}, {"Chunks", FracturePattern::Chunks}, {"Shards", FracturePattern::Shards}};
};

}  // namespace engine
