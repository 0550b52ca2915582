/*
 * Places children in a row or column by rewriting their anchors and offsets. Arrange gathers the
 * eligible children, adds up the length they need, optionally resizes the group to it, then walks
 * a cursor along the line. One routine serves both directions by indexing vectors with along and
 * across. Sizes along the line are kept, so repeating a pass gives the same result.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayout.h"

namespace engine {

UIRect LayoutGroup::Arrange(const UIRect& ownRect) {
    std::vector<RectTransform*> items;
    for (Transform* child : transform().children()) {
        Object& o = child->object();
        if (!o.activeSelf() || o.destroyPending()) continue;
        if (RectTransform* rt = o.GetComponent<RectTransform>()) items.push_back(rt);
    }
    // Index 0 runs along the line, index 1 across it.
    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    // With y up, the low side across a horizontal line is the bottom padding and the high side the
    // top.
    const float leadPad = vertical_ ? padding.z : padding.x;
    const float trailPad = vertical_ ? padding.w : padding.y;
    const float acrossLow = vertical_ ? padding.x : padding.w;
    const float acrossHigh = vertical_ ? padding.y : padding.z;

    // Three items of 40 with spacing 10 and padding 5 at both ends need 10 + 120 + 20 = 150.
    // Without items only the padding remains.
    float length = leadPad + trailPad;
    for (size_t i = 0; i < items.size(); ++i) length += items[i]->sizeDelta[along] + (i > 0 ? spacing : 0.0f);

    UIRect rect = ownRect;
    if (fitContent) {
        auto* self = GetComponent<RectTransform>();
        // sizeDelta equals the length only when both anchors meet; a group stretched along the
        // line keeps its length.
        if (self && self->anchorMin[along] == self->anchorMax[along]) {
            // The rectangle grows around its pivot, which stays put.
            const float grow = length - ownRect.size()[along];
            self->sizeDelta[along] = length;
            if (vertical_) {
                // Growing from 100 to 150 with pivot.y 1 moves y from -100 to -150, so the top
                // edge stays at 0.
                rect.y -= grow * self->pivot.y;
                rect.height = length;
            } else {
                rect.x -= grow * self->pivot.x;
                rect.width = length;
            }
        }
    }

    // Vertical lines start at the top edge, horizontal ones at the left edge.
    float cursor = leadPad;
    for (RectTransform* rt : items) {
        const glm::vec2 size = rt->sizeDelta;
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
        glm::vec2 anchorLo{0.0f};
        glm::vec2 anchorHi{0.0f};
        if (controlChildSize) {
            anchorLo[across] = 0.0f;
            anchorHi[across] = 1.0f;
            // The child spans the group between the paddings; its sizeDelta across the line is
            // overwritten with minus their sum.
            lo[across] = acrossLow;
            hi[across] = -acrossHigh;
        } else {
            anchorLo[across] = anchorHi[across] = 0.5f;
            // Centres the child between the paddings: 20 on the low side and 10 on the high side
            // shift it by 5.
            const float shift = (acrossLow - acrossHigh) * 0.5f;
            lo[across] = shift - size[across] * 0.5f;
            hi[across] = shift + size[across] * 0.5f;
        }
        if (vertical_) {
            anchorLo.y = anchorHi.y = 1.0f;
            // Offsets count down from the top anchor, hence negative: at cursor 55 an item 40 high
            // spans -55 to -95.
            hi.y = -cursor;
            lo.y = -cursor - size.y;
        } else {
            anchorLo.x = anchorHi.x = 0.0f;
            lo.x = cursor;
            hi.x = cursor + size.x;
        }
        rt->anchorMin = anchorLo;
        rt->anchorMax = anchorHi;
        // Each setter preserves the opposite corner, so after both calls the corners are exactly
        // lo and hi, whatever the child had before.
        rt->SetOffsetMin(lo);
        rt->SetOffsetMax(hi);
        cursor += size[along] + spacing;
    }
    return rect;
}

namespace {
void DescribeLayout(ComponentType& type) {
    type.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("controlChildSize", &LayoutGroup::controlChildSize)
        .Field("fitContent", &LayoutGroup::fitContent);
}
}  // namespace

REGISTER_COMPONENT(VerticalLayout) { DescribeLayout(type); }
REGISTER_COMPONENT(HorizontalLayout) { DescribeLayout(type); }

}  // namespace engine
