/*
 * Combines a graphic's own colour, tint and inherited alpha, and registers its shared fields,
 * which do not include tint.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/UINode.h"

namespace engine {

glm::vec4 Graphic::DrawColor(const UINode& node) const {
    glm::vec4 c = color * tint;
    c.a *= node.alpha;
    return c;
}

void Graphic::DescribeFields(ComponentType& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
