/*
 * Decodes UTF-8 and gives every character except '\n' a pen position and a line number, in one
 * pass over the text. Build drives the pass and calls EndLine whenever a line is complete, which
 * appends that line's width, so lineWidths_ is indexed by line number. Build clears the former
 * result first, so one instance can be reused.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace engine {

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, -1 for an invalid lead.
        // For 0xC3 0xA9 extra is 1 and c becomes (0x03 << 6) | 0x29 = 0xE9.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cont & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Advancing by a single byte lets a valid character right after a broken sequence
            // still be read.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The line closed is the one numbered by the widths stored so far, so this must run once per line,
// after carried glyphs are removed and before the next line's are added. An empty line gets width
// 0.
void TextLayout::EndLine(Font& font) {
    const int line = static_cast<int>(lineWidths_.size());
    float width = 0.0f;
    // Trailing spaces do not count toward the width used for alignment.
    for (auto it = glyphs_.rbegin(); it != glyphs_.rend() && it->line == line; ++it) {
        if (it->c == U' ') continue;
        width = it->x + font.Metrics(it->c).advance;
        break;
    }
    lineWidths_.push_back(width);
}

void TextLayout::Build(Font& font, std::string_view utf8, float wrapWidth, float lineSpacing) {
    glyphs_.clear();
    lineWidths_.clear();
    lineHeight_ = font.lineHeight();
    lineAdvance_ = lineHeight_ * lineSpacing;
    const std::u32string text = DecodeUtf8(utf8);
    int line = 0;
    float pen = 0.0f;
    char32_t previous = 0;
    size_t lineStart = 0;  // index in glyphs_ of the line's first character
    size_t breakAt = 0;    // index after the line's last space; 0 when it has none
    for (char32_t c : text) {
        if (c == U'\n') {
            EndLine(font);
            ++line;
            pen = 0.0f;
            previous = 0;
            lineStart = glyphs_.size();
            breakAt = 0;
            continue;
        }
        const Glyph& g = font.Metrics(c);
        float x = pen + (previous ? font.Kerning(previous, c) : 0.0f);
        // The last condition keeps at least one character on each line, however narrow the wrap
        // width. Spaces never cause a wrap.
        const bool crosses = wrapWidth > 0.0f && c != U' ' && x + std::max(g.advance, g.offset.x + g.size.x) > wrapWidth &&
                             glyphs_.size() > lineStart;
        if (crosses) {
            // Carry the word begun on this line over to the next one, or break it here when it is the whole line.
            const size_t carry = breakAt > lineStart ? breakAt : glyphs_.size();
            // With ten-pixel characters and a width of 50, the e of "ab cdef" would end at 60: c
            // and d move from 30 and 40 to 0 and 10, and e lands at 20.
            std::vector<Placed> moved(glyphs_.begin() + static_cast<long>(carry), glyphs_.end());
            glyphs_.resize(carry);
            EndLine(font);
            ++line;
            const float shift = moved.empty() ? x : moved.front().x;
            lineStart = glyphs_.size();
            breakAt = 0;
            for (Placed& p : moved) {
                p.x -= shift;
                p.line = line;
                glyphs_.push_back(p);
            }
            x -= shift;
        }
        glyphs_.push_back({c, x, line});
        pen = x + g.advance;
        previous = c;
        if (c == U' ') breakAt = glyphs_.size();
    }
    // The last line has no '\n' to close it, and even an empty text counts as one line.
    EndLine(font);
}

glm::vec2 TextLayout::size() const {
    float widest = 0.0f;
    for (float w : lineWidths_) widest = std::max(widest, w);
    const float lines = static_cast<float>(lineWidths_.size());
    // Spacing counts only between lines: three lines of height 20 and advance 30 measure 80.
    return {widest, lines > 0 ? lineAdvance_ * (lines - 1.0f) + lineHeight_ : 0.0f};
}

}  // namespace engine
