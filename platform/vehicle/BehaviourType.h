#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

namespace engine {

// The handling presets a player can choose for every car at once.
enum class BehaviourType { Simulator, Drift, SemiArcade, Fun };

template <>
struct EnumNames<BehaviourType> {
    static constexpr std::pair<const char*, BehaviourType> values[] = {{"simulator", BehaviourType::Simulator},
                                                                       {"drift", BehaviourType::Drift},
                                                                       {"semi-arcade", BehaviourType::SemiArcade},
                                                                       {"fun", BehaviourType::Fun}};
};

}  // namespace engine
