#pragma once

#include <utility>

#include "platform/scene/FieldCodec.h"

// Which way a camera trigger switches the driving camera: start to the top view, end back to third person.
enum class StartEnd { start = 0, end = 1 };

template <>
struct engine::EnumNames<StartEnd> {
    static constexpr std::pair<const char*, StartEnd> values[] = {{"start", StartEnd::start}, {"end", StartEnd::end}};
};
