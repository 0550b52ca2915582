/*
 * Turns a string into textured glyph quads aligned in the node's rectangle. Populate picks a size
 * in canvas units, fetches the font at the matching pixel size, lays the lines out in font pixels
 * and scales the result back to canvas units. Two results are kept between calls, the fitted size
 * and the layout, each with a key that decides whether it is computed again.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "platform/core/InputLimits.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UINode.h"

namespace engine {
namespace {

// At least 1, since callers divide by the result: 20 units at scale 1.5 give 30 pixels, 3 units at
// 0.1 still give 1.
int PixelSize(int units, float canvasScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * canvasScale)));
}

}  // namespace

int Text::ChooseSize(const UINode& node) {
    if (!bestFit || minSize >= maxSize) return fontSize;
    FitKey key{text, node.rect.size(), node.canvasScale};
    if (key == fitKey_) return fitSize_;
    // The largest size whose lines fit, by halving the range of sizes.
    int lo = minSize;
    int hi = maxSize;
    TextLayout trial;
    while (lo < hi) {
        // Rounding up guarantees progress: with lo 10 and hi 11, rounding down would give 10 and
        // repeat forever. If no larger size fits, the search ends at minSize, even when that
        // overflows.
        const int mid = (lo + hi + 1) / 2;
        const int px = PixelSize(mid, node.canvasScale);
        Font* f = FontLibrary::Get(font, px);
        if (!f) return fontSize;
        const float u = static_cast<float>(mid) / static_cast<float>(px);
        // The layout works in font pixels, so the width is divided by u; a wrap width of 0 stands
        // for no wrapping.
        trial.Build(*f, text, wrap ? node.rect.width / u : 0.0f, lineSpacing);
        const glm::vec2 size = trial.size() * u;
        if (size.y <= node.rect.height && size.x <= node.rect.width) lo = mid;
        else hi = mid - 1;
    }
    fitKey_ = std::move(key);
    fitSize_ = lo;
    return lo;
}

void Text::Populate(UIMesh& mesh, const UINode& node) {
    if (text.empty() || node.rect.width <= 0.0f) return;
    const int units = ChooseSize(node);
    const int px = PixelSize(units, node.canvasScale);
    Font* f = FontLibrary::Get(font, px);
    if (!f) return;
    // Canvas units per font pixel: the font is drawn at the screen's resolution.
    const float u = static_cast<float>(units) / static_cast<float>(px);
    const float wrapWidth = wrap ? node.rect.width / u : 0.0f;
    if (key_.text != text || key_.font != f || key_.wrapWidth != wrapWidth || key_.lineSpacing != lineSpacing) {
        key_ = {text, f, wrapWidth, lineSpacing};
        layout_.Build(*f, text, wrapWidth, lineSpacing);
        ++layoutCount_;
    }

    // Relies on the enum's order, three per row: 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
    const int anchor = static_cast<int>(alignment);
    const float across = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float down = static_cast<float>(anchor / 3) * 0.5f;    // 0 upper, 0.5 middle, 1 lower
    const UIRect& r = node.rect;
    const float top = r.max().y - (r.height - layout_.size().y * u) * down;
    // Only the linear part is needed, as it converts an offset, which translation does not affect.
    const glm::mat2 linear(node.toScreen);
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // squashed flat: nothing shows
    const glm::mat2 toLocal = glm::inverse(linear);
    const glm::vec4 c = DrawColor(node);
    const auto& widths = layout_.lineWidths();
    int line = -1;
    glm::vec2 origin{0.0f};
    for (const TextLayout::Placed& p : layout_.glyphs()) {
        // Placement is worked out once per line, so its glyphs share one shift and keep their
        // spacing.
        if (p.line != line) {
            line = p.line;
            origin = {r.x + (r.width - widths[static_cast<size_t>(line)] * u) * across,
                      top - static_cast<float>(line) * layout_.lineAdvance() * u};
            // Lines start on whole pixels so that the glyphs stay as sharp as they were rasterised.
            const glm::vec2 screen = node.ToScreen(origin);
            origin += toLocal * (glm::round(screen) - screen);
        }
        const Glyph& g = f->Drawn(p.c);
        if (!g.page) continue;
        const float x0 = origin.x + (p.x + g.offset.x) * u;
        const float yTop = origin.y - g.offset.y * u;
        // v is swapped because y grows upwards here while v grows downwards in the glyph page.
        mesh.AddQuad(g.page, node, {x0, yTop - g.size.y * u}, {x0 + g.size.x * u, yTop}, {g.uvMin.x, g.uvMax.y},
                     {g.uvMax.x, g.uvMin.y}, c);
    }
}

REGISTER_COMPONENT(Text) {
    Graphic::DescribeFields(type);
    type.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize, 1, InputLimits::kFontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize, 1, InputLimits::kFontSize)
        .Field("maxSize", &Text::maxSize, 1, InputLimits::kFontSize);
}

}  // namespace engine
