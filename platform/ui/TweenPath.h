#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

// A named path of points in a scene that Tween moves objects along. For a
// widget the points are anchoredPositions (canvas units, z unused), for any
// other object local positions (metres).
class TweenPath : public Component {
public:
    std::string pathName;
    std::vector<glm::vec3> points;

    // The path of that name among the loaded scenes' objects (active or not); nullptr when none.
    static TweenPath* Find(const std::string& name);
};

}  // namespace engine
