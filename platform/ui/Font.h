#pragma once

#include <string>
#include <unordered_map>

#include "platform/ui/Glyph.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas;

// One TrueType face at one pixel size (SDL2_ttf). Metrics of a character are
// read once; its ink is rasterised into the shared atlas the first time it
// is drawn, so unchanged and repeated characters cost a table lookup.
class Font {
public:
    // Takes ownership of font.
    Font(TTF_Font* font, std::string name, int pixelSize, GlyphAtlas& atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }  // pixels from one baseline to the next

    // Metrics of a character; a character the face lacks gets the face's missing-glyph box.
    const Glyph& Metrics(char32_t c);
    // Metrics and ink of a character, rasterising it on first use.
    const Glyph& Drawn(char32_t c);
    // Extra pen movement between two characters (pixels, usually negative).
    float Kerning(char32_t left, char32_t right);

    TTF_Font* handle() const { return font_; }

    // Characters rasterised by every font since the program started.
    static long rasterisedCount();

private:
    TTF_Font* font_;
    std::string name_;
    int pixelSize_;
    float lineHeight_;
    GlyphAtlas& atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
