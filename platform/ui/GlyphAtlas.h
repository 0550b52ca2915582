#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Sprite;

// Pages of glyph ink shared by every font: white pixels whose alpha is the
// ink, packed in shelves. A page is a Sprite, so the renderer uploads it
// again only after glyphs were added.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;  // pixels on a side

    // Copies an ink bitmap (one alpha byte per pixel, rows from the top) into
    // a page; returns the page and the top-left pixel where it went. A bitmap
    // larger than a page is refused (nullptr).
    const Sprite* Add(int width, int height, const uint8_t* alpha, glm::ivec2& at);
    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        std::shared_ptr<Sprite> sprite;
        int shelfY = 0;       // top of the open shelf
        int shelfHeight = 0;  // tallest glyph on it
        int cursorX = 0;      // next free column on it
    };
    std::vector<Page> pages_;
};

}  // namespace engine
