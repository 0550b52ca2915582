#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Font;

// A text broken into lines with the pen position of every character, in the
// font's pixels: line breaks where the text has them ('\n') and, with a wrap
// width, before the word that would cross it (a word longer than the whole
// width breaks between characters).
class TextLayout {
public:
    struct Placed {
        char32_t c = 0;
        float x = 0.0f;  // pen position from the line's left edge
        int line = 0;
    };

    // wrapWidth in pixels; 0 or less never wraps.
    void Build(Font& font, std::string_view utf8, float wrapWidth, float lineSpacing);

    const std::vector<Placed>& glyphs() const { return glyphs_; }
    const std::vector<float>& lineWidths() const { return lineWidths_; }
    float lineAdvance() const { return lineAdvance_; }  // pixels from one line's top to the next
    // Widest line by the height of all lines, pixels.
    glm::vec2 size() const;

    // Code points of a UTF-8 text; a malformed byte reads as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    void EndLine(Font& font);

    std::vector<Placed> glyphs_;
    std::vector<float> lineWidths_;
    float lineAdvance_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace engine
