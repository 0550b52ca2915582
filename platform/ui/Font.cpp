/*
 * Measures characters and rasterises their ink on demand, caching both in glyphs_. Metrics fills
 * an entry from the face alone, which is enough for measuring text; Drawn builds on that entry,
 * renders the character, trims it to its inked box and copies the alpha into the shared atlas. The
 * map keeps its elements in place as it grows, so returned references stay valid for the life of
 * the font.
 */
#include "platform/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Sprite.h"

namespace engine {
namespace {
long rasterised = 0;
}  // namespace

Font::Font(TTF_Font* font, std::string name, int pixelSize, GlyphAtlas& atlas)
    : font_(font), name_(std::move(name)), pixelSize_(pixelSize),
      lineHeight_(static_cast<float>(TTF_FontLineSkip(font))), atlas_(atlas) {}

Font::~Font() { TTF_CloseFont(font_); }

long Font::rasterisedCount() { return rasterised; }

const Glyph& Font::Metrics(char32_t c) {
    auto [it, added] = glyphs_.try_emplace(c);
    Glyph& g = it->second;
    // A character whose metrics could not be read keeps its zeroed entry and is not asked for
    // again.
    if (!added) return g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, c, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        g.advance = static_cast<float>(advance);
        // SDL_ttf measures maxY upwards from the baseline, while offset counts down from the
        // line's top: ascent 15 and maxY 11 give 4.
        g.offset = {static_cast<float>(minX), static_cast<float>(TTF_FontAscent(font_) - maxY)};
        g.size = {static_cast<float>(maxX - minX), static_cast<float>(maxY - minY)};
    }
    return g;
}

const Glyph& Font::Drawn(char32_t c) {
    Metrics(c);
    Glyph& g = glyphs_[c];
    if (g.drawn) return g;
    // Set before rasterising, so a blank or failed character is tried only once. Its page then
    // stays null, while the advance remains usable.
    g.drawn = true;
    if (g.size.x <= 0.0f || g.size.y <= 0.0f) return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    // In this format the bytes lie in memory as R, G, B, A on a little-endian machine, which is
    // why alpha is read at byte 3 below.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return g;
    ++rasterised;
    // The surface spans the line's full height and starts at the pen, or at the
    // ink when the ink reaches left of the pen; keep only the inked box.
    const int originX = std::min(0, static_cast<int>(g.offset.x));
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left && bottom >= top) {
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        std::vector<uint8_t> alpha(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + (top + y) * surface->pitch;
            for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y * w + x)] = row[(left + x) * 4 + 3];
        }
        glm::ivec2 at;
        if (const Sprite* page = atlas_.Add(w, h, alpha.data(), at)) {
            const float size = static_cast<float>(GlyphAtlas::kPageSize);
            g.page = page;
            // The measured box replaces the one from the metrics. With ink 2 pixels left of the
            // pen, originX is -2 and left 0, giving -2; with ink starting 3 right of it, originX
            // is 0 and left 3.
            g.offset = {static_cast<float>(originX + left), static_cast<float>(top)};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.uvMin = glm::vec2(at) / size;
            g.uvMax = glm::vec2(at.x + w, at.y + h) / size;
        }
    }
    SDL_FreeSurface(surface);
    return g;
}

float Font::Kerning(char32_t left, char32_t right) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

}  // namespace engine
