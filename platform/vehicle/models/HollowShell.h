#pragma once

#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// Gives an open surface (a body shell with its windows cut out) a wall of its
// own, in place: the surface as it is, a lining `thickness` metres inside it along its
// normals facing inwards in one colour, and a rim joining the two round every
// opening. The result is closed again, so that looking in through an opening
// shows the inside of the far walls instead of nothing; the rims share their
// vertices with the surface and the lining, so a dent bends the wall without
// tearing it open. The surface's vertices come first, as they are, then one
// lining vertex for each of them in the same order. An opening is found by its
// edges that border one triangle only, so the surface must share its vertices
// along every seam (as the body's does): a hard edge would count as an opening.
class HollowShell {
public:
    static void Line(Mesh& surface, float thickness, const glm::vec4& lining);
};

}  // namespace engine
