/*
 * Starts, stops and queries moves through a TweenRunner on the object itself, which holds the
 * state of the move and is added at the first one.
 */
#include "platform/ui/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/TweenPath.h"
#include "platform/ui/TweenRunner.h"

namespace engine {

bool Tween::MoveAlongPath(Object& object, const std::string& pathName, float seconds) {
    const TweenPath* path = TweenPath::Find(pathName);
    if (!path || path->points.empty()) {
        Log::Line("Tween: " + object.path() + " cannot move: " +
                  (path ? "the path '" + pathName + "' has no points" : "no path named '" + pathName + "'"));
        return false;
    }
    TweenRunner* runner = object.GetComponent<TweenRunner>();
    if (!runner) runner = object.AddComponent<TweenRunner>();
    // Starting from the current position avoids a jump. The points are copied, so later edits to
    // the path leave a move under way unchanged.
    std::vector<glm::vec3> points{runner->position()};
    points.insert(points.end(), path->points.begin(), path->points.end());
    runner->Move(std::move(points), seconds);
    return true;
}

void Tween::Stop(Object& object) {
    if (auto* runner = object.GetComponent<TweenRunner>()) runner->Stop();
}

bool Tween::IsMoving(const Object& object) {
    const auto* runner = object.GetComponent<TweenRunner>();
    return runner && runner->moving();
}

}  // namespace engine
