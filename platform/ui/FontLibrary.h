#pragma once

#include <string>

namespace engine {

class Font;
class GlyphAtlas;

// The fonts the interface draws with, opened on first use and kept for the
// whole run. A font name is a TrueType file: assets/fonts/NAME.ttf, else the
// system's DejaVu folder (DejaVuSans, DejaVuSans-Bold).
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";

    // The font at that size (pixels, clamped to 1..512). A font that cannot be
    // opened is reported once and the default font stands in; nullptr when
    // even that is missing (texts then draw nothing).
    static Font* Get(const std::string& name, int pixelSize);
    static GlyphAtlas& atlas();
};

}  // namespace engine
