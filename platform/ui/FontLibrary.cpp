/*
 * Opens fonts on demand and caches them by name and clamped size. Get tries the cache, then the
 * names known to be missing, then starts SDL_ttf if needed and opens the file; a failed name falls
 * back to the default font. The cache owns the fonts, and callers receive plain pointers that they
 * must not delete.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace engine {
namespace {

struct Library {
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    std::set<std::string> missing;  // reported once each
    bool ttfReady = false;
    bool ttfFailed = false;
};

Library& Lib() {
    static Library library;
    return library;
}

std::string PathOf(const std::string& name) {
    const std::string own = AppPaths::Asset("fonts/" + name + ".ttf");
    if (std::filesystem::exists(own)) return own;
    // This fallback path is not checked here; if the file is absent, opening it fails and Get
    // handles that.
    return "/usr/share/fonts/truetype/dejavu/" + name + ".ttf";
}

}  // namespace

GlyphAtlas& FontLibrary::atlas() {
    static GlyphAtlas shared;
    return shared;
}

Font* FontLibrary::Get(const std::string& name, int pixelSize) {
    Library& lib = Lib();
    // Clamped before the lookup, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = lib.fonts.find({name, pixelSize}); it != lib.fonts.end()) return it->second.get();
    // Missing names carry no size, so one failure sends every size not yet open to the default.
    // The recursion ends because the default itself returns nullptr.
    if (lib.missing.count(name)) return name == kDefaultFont ? nullptr : Get(kDefaultFont, pixelSize);
    if (!lib.ttfReady) {
        if (lib.ttfFailed) return nullptr;
        // SDL_ttf may already be running. A failed start is remembered, so it is neither retried
        // nor logged again.
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            lib.ttfFailed = true;
            Log::Line(std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
            return nullptr;
        }
        lib.ttfReady = true;
    }
    TTF_Font* face = TTF_OpenFont(PathOf(name).c_str(), pixelSize);
    if (!face) {
        lib.missing.insert(name);
        if (name == kDefaultFont) {
            Log::Line("font '" + name + "' not found (" + PathOf(name) + "); texts are not drawn");
            return nullptr;
        }
        Log::Line("font '" + name + "' not found (" + PathOf(name) + "); " + kDefaultFont + " stands in");
        return Get(kDefaultFont, pixelSize);
    }
    auto font = std::make_unique<Font>(face, name, pixelSize, atlas());
    // Taken before the move; the font stays at this address while the map owns it.
    Font* made = font.get();
    lib.fonts[{name, pixelSize}] = std::move(font);
    return made;
}

}  // namespace engine
