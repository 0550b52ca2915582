/*
 * Packs glyph bitmaps left to right on shelves, and shelves from top to bottom on a page. Only the
 * last page takes new glyphs; when it is full a new one is started. Returned sprites stay at their
 * address even when the page list reallocates.
 */
#include "platform/ui/GlyphAtlas.h"

#include "platform/ui/Sprite.h"

namespace engine {

const Sprite* GlyphAtlas::Add(int width, int height, const uint8_t* alpha, glm::ivec2& at) {
    // One pixel of gap keeps neighbours from bleeding into each other when sampled with filtering.
    const int gap = 1;
    if (width + gap > kPageSize || height + gap > kPageSize) return nullptr;
    if (pages_.empty()) pages_.push_back({});
    Page* page = &pages_.back();
    if (page->sprite && page->cursorX + width + gap > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    // A page without a sprite is fresh and still needs its pixels.
    if (!page->sprite || page->shelfY + height + gap > kPageSize) {
        if (page->sprite) {
            pages_.push_back({});
            page = &pages_.back();
        }
        std::vector<uint8_t> white(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        // Empty pixels are white with zero alpha, so filtering at a glyph's edge does not mix in
        // black.
        for (size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
        page->sprite = std::make_shared<Sprite>("glyphs", kPageSize, kPageSize, std::move(white));
    }
    at = {page->cursorX + gap, page->shelfY + gap};
    std::vector<uint8_t>& pixels = page->sprite->EditPixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[(static_cast<size_t>(at.y + y) * kPageSize + static_cast<size_t>(at.x + x)) * 4 + 3] =
                alpha[static_cast<size_t>(y * width + x)];
        }
    }
    // A first glyph of 10x14 lands at (1,1) and leaves cursorX 11 and shelfHeight 15; the next
    // lands at (12,1).
    page->cursorX += width + gap;
    if (height + gap > page->shelfHeight) page->shelfHeight = height + gap;
    return page->sprite.get();
}

}  // namespace engine
