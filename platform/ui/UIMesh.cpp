/*
 * Gathers quads as triangles in drawing order and groups them into batches on arrival.
 */
#include "platform/ui/UIMesh.h"

#include "platform/ui/Sprite.h"
#include "platform/ui/UINode.h"

namespace engine {

void UIMesh::AddQuad(const Sprite* texture, const UINode& node, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
                     glm::vec2 uvHi, const glm::vec4& color) {
    // Returning before the batch check keeps an invisible quad from splitting a batch.
    if (color.a <= 0.0f || lo.x == hi.x || lo.y == hi.y) return;
    if (!texture) texture = Sprite::White().get();
    // Only the last batch may grow, which preserves the order of overlapping quads: textures A, B,
    // A make three batches.
    if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().clip == node.clip)) {
        batches_.push_back({texture, node.clip, vertices_.size(), 0});
    }
    const UIVertex a{node.ToScreen(lo), uvLo, color};
    const UIVertex b{node.ToScreen({hi.x, lo.y}), {uvHi.x, uvLo.y}, color};
    const UIVertex c{node.ToScreen(hi), uvHi, color};
    const UIVertex d{node.ToScreen({lo.x, hi.y}), {uvLo.x, uvHi.y}, color};
    // Two triangles share the diagonal from a to c; quadCount relies on six vertices per quad.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    batches_.back().count += 6;
}

void UIMesh::Clear() {
    vertices_.clear();
    batches_.clear();
}

}  // namespace engine
