/*
 * Holds RGBA pixels with a version number and supplies sprites by name, from raw pixels or as a
 * shared white pixel. Named sprites are drawn by SpriteArt on first request and then shared by
 * every caller; scene files reach them through the FieldCodec, which checks the name first.
 */
#include "platform/ui/Sprite.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/ui/SpriteArt.h"
#include "platform/ui/UIRenderer.h"

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

Sprite::~Sprite() { UIRenderer::ReleaseTexture(gpu); }

std::vector<uint8_t>& Sprite::EditPixels() {
    // The version rises on the call, not on the write, so pixels changed later through a kept
    // reference leave it as it was. Call this again for each edit.
    ++version_;
    return pixels_;
}

std::shared_ptr<Sprite> Sprite::Named(const std::string& name) {
    // The map holds a share of each sprite, so a named sprite outlives the images that use it.
    static std::map<std::string, std::shared_ptr<Sprite>> drawn;
    static std::set<std::string> reported;
    if (auto it = drawn.find(name); it != drawn.end()) return it->second;
    std::shared_ptr<Sprite> sprite = SpriteArt::Draw(name);
    if (!sprite) {
        // insert reports true only for a new name, which limits the log to one line per name. The
        // failure itself is not cached, so each later request asks SpriteArt again.
        if (reported.insert(name).second) Log::Line("sprite '" + name + "' does not exist; the image stays plain");
        return nullptr;
    }
    drawn[name] = sprite;
    return sprite;
}

std::vector<std::string> Sprite::Names() { return SpriteArt::Names(); }

std::shared_ptr<Sprite> Sprite::FromRGBA(int width, int height, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels) {
        Log::Line("image of " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels refused: it needs a positive size and its pixels");
        return nullptr;
    }
    // Widened before multiplying: 30000x30000 pixels need 3.6 billion bytes, more than a 32-bit
    // int holds. The pixels are then copied, so the caller keeps its buffer.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return std::make_shared<Sprite>("", width, height, std::vector<uint8_t>(pixels, pixels + bytes));
}

const std::shared_ptr<Sprite>& Sprite::White() {
    static const std::shared_ptr<Sprite> white = std::make_shared<Sprite>("", 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return white;
}

void FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, LoadContext& ctx, std::shared_ptr<Sprite>& out) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected a sprite name or null");
        return;
    }
    const std::string name = j.get<std::string>();
    const auto& names = SpriteArt::Names();
    // Checked before Named so that the mistake is reported through the load context with the list
    // of valid names. As with a wrong type, out keeps its previous value.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        ctx.Error("unknown sprite '" + name + "' (sprites: " + known + ")");
        return;
    }
    out = Sprite::Named(name);
}

}  // namespace engine
