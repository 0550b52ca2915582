/*
 * Finds path components by name and registers their fields for the scene.
 */
#include "platform/ui/TweenPath.h"

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

TweenPath* TweenPath::Find(const std::string& name) {
    for (TweenPath* path : Object::FindObjectsOfType<TweenPath>(true)) {
        // Names need not be unique: the first match returned by the search wins.
        if (path->pathName == name) return path;
    }
    return nullptr;
}

REGISTER_COMPONENT(TweenPath) { type.Field("pathName", &TweenPath::pathName).Field("points", &TweenPath::points); }

}  // namespace engine
