#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/FieldCodec.h"

namespace engine {

// An image the interface draws: RGBA pixels (8 bits each, rows from the top)
// kept in memory, and a GPU texture the UI renderer makes from them on first
// use in each GL context. Sprites the game names are drawn by SpriteArt;
// downloaded images come in through FromRGBA.
class Sprite {
public:
    // pixels holds width * height * 4 bytes.
    Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // For changes to the pixels: the texture is uploaded again before its next use.
    std::vector<uint8_t>& EditPixels();
    // Grows with every EditPixels.
    unsigned long version() const { return version_; }

    // Pixels at the left, bottom, right and top edges that keep their size
    // when a sliced image stretches (rounded corners of buttons and panels).
    glm::vec4 border{0.0f};

    // The sprite the game knows by that name, drawn on first use ("star_full",
    // "button", "icon_pause"...); nullptr, reported once, for an unknown name.
    static std::shared_ptr<Sprite> Named(const std::string& name);
    // Every name Named knows.
    static std::vector<std::string> Names();
    // A sprite from decoded image bytes (width * height * 4, rows from the top);
    // nullptr with a log line when the size is not positive or the bytes are missing.
    static std::shared_ptr<Sprite> FromRGBA(int width, int height, const uint8_t* pixels);
    // One white pixel: what an image without a sprite and plain colour quads use.
    static const std::shared_ptr<Sprite>& White();

    // The GPU side, kept by the UI renderer.
    struct GpuTexture {
        unsigned id = 0;
        unsigned long version = 0;  // the pixels' version it holds
        unsigned long context = 0;  // the GL context it belongs to
    };
    mutable GpuTexture gpu;

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    unsigned long version_ = 1;
};

// Sprites in scene files are names: "sprite": "star_full", or null for none.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(const nlohmann::json& j, LoadContext& ctx, std::shared_ptr<Sprite>& out);
};

}  // namespace engine
