#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UIRect.h"

namespace engine {

class Sprite;
struct UINode;

// One corner of a quad on the screen.
struct UIVertex {
    glm::vec2 position{0.0f};  // pixels, y down from the top-left corner
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Consecutive triangles that share a texture and a clip rectangle: one draw call.
struct UIBatch {
    const Sprite* texture = nullptr;
    UIRect clip;  // pixels
    size_t first = 0;
    size_t count = 0;  // vertices, three per triangle
};

// The triangles of one frame's interface, built without any GPU work so that
// layout and drawing can be checked headless; the renderer uploads it.
class UIMesh {
public:
    // A rectangle of a widget: lo and hi are its bottom-left and top-right
    // corners in the node's own units, uvLo and uvHi the texture coordinates
    // at those corners (v = 0 is the top row of an image). A null texture is plain white.
    void AddQuad(const Sprite* texture, const UINode& node, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                 const glm::vec4& color);
    void Clear();

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<UIBatch>& batches() const { return batches_; }
    size_t quadCount() const { return vertices_.size() / 6; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<UIBatch> batches_;
};

}  // namespace engine
