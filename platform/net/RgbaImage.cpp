#include "platform/net/RgbaImage.h"

#include <climits>

// Static linkage keeps this copy of the decoder private to the module, so
// another module may compile its own without a clash of symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {
namespace {

// The decoder takes an int length; false (error set) for bytes it cannot take.
bool Usable(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no bytes to decode";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "too many bytes for the picture decoder";
        return false;
    }
    return true;
}

const stbi_uc* Data(std::string_view bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

}  // namespace

bool RgbaImage::Measure(std::string_view bytes, int& width, int& height, std::string& error) {
    if (!Usable(bytes, error)) return false;
    int channels = 0;
    if (stbi_info_from_memory(Data(bytes), static_cast<int>(bytes.size()), &width, &height, &channels)) return true;
    error = std::string("not a picture (") + stbi_failure_reason() + ")";
    return false;
}

std::optional<RgbaImage> RgbaImage::Decode(std::string_view bytes, std::string& error) {
    if (!Usable(bytes, error)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(Data(bytes), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) {
        error = std::string("picture does not decode (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
    stbi_image_free(decoded);
    return image;
}

}  // namespace engine
