#pragma once

#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace engine {

class Object;

// The argument a scene binds to a method call: none, a number, a flag, a
// text or an object.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

}  // namespace engine
