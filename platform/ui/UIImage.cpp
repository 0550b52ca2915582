/*
 * Draws a picture as one quad, or as a grid of nine when Sliced has borders to keep. Simple and
 * Filled finish inside the switch; Sliced leaves it for the code below, which falls back to one
 * stretched quad when the grid cannot be built. In every call the bottom edge gets the larger v,
 * because v grows downward and the rectangle's y upward.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UINode.h"

namespace engine {

void UIImage::Populate(UIMesh& mesh, const UINode& node) {
    const glm::vec4 c = DrawColor(node);
    const Sprite* s = sprite.get();
    glm::vec2 lo = node.rect.min();
    glm::vec2 hi = node.rect.max();
    switch (imageType) {
        case ImageType::Simple:
            if (preserveAspect && s && s->height() > 0) {
                const float aspect = static_cast<float>(s->width()) / static_cast<float>(s->height());
                const glm::vec2 size = node.rect.size();
                // The tighter side decides: a 200 by 100 sprite in a 100 by 100 rectangle has
                // aspect 2, so it becomes 100 by 50.
                const glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                               : glm::vec2(size.x, size.x / aspect);
                lo = node.rect.center() - fit * 0.5f;
                hi = lo + fit;
            }
            mesh.AddQuad(s, node, lo, hi, {0.0f, 1.0f}, {1.0f, 0.0f}, c);
            return;
        case ImageType::Filled: {
            const float f = std::clamp(fillAmount, 0.0f, 1.0f);
            // The width and the u range are cut by the same share, so the sprite is cropped and
            // not squeezed: 0.25 of a 200 wide rectangle is 50 units showing u from 0 to 0.25.
            hi.x = lo.x + node.rect.width * f;
            mesh.AddQuad(s, node, lo, hi, {0.0f, 1.0f}, {f, 0.0f}, c);
            return;
        }
        case ImageType::Sliced:
            break;
    }
    if (!s || s->border == glm::vec4(0.0f) || pixelsPerUnit <= 0.0f) {
        mesh.AddQuad(s, node, lo, hi, {0.0f, 1.0f}, {1.0f, 0.0f}, c);
        return;
    }
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    glm::vec4 b = s->border / pixelsPerUnit;
    const glm::vec2 size = node.rect.size();
    // Borders of 30 and 30 in a width of 40 give k = 40 / 60, so each becomes 20 and the middle
    // column closes up instead of the edges crossing.
    if (b.x + b.z > size.x && b.x + b.z > 0.0f) {
        const float k = size.x / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > size.y && b.y + b.w > 0.0f) {
        const float k = size.y / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const float w = static_cast<float>(s->width());
    const float h = static_cast<float>(s->height());
    const float xs[4] = {lo.x, lo.x + b.x, hi.x - b.z, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y, hi.y - b.w, hi.y};
    // The texture cuts use the sprite's unscaled border, so a shrunken corner still shows its
    // whole image.
    const float us[4] = {0.0f, s->border.x / w, 1.0f - s->border.z / w, 1.0f};
    // v runs from the image's top row down, the rectangle from its bottom up.
    const float vs[4] = {1.0f, 1.0f - s->border.y / h, s->border.w / h, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            mesh.AddQuad(s, node, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                         {us[col + 1], vs[row + 1]}, c);
        }
    }
}

REGISTER_COMPONENT(UIImage) {
    Graphic::DescribeFields(type);
    type.Field("sprite", &UIImage::sprite)
        .Field("imageType", &UIImage::imageType)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("pixelsPerUnit", &UIImage::pixelsPerUnit);
}

}  // namespace engine
