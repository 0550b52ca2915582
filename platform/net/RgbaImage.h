#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded picture: 4 bytes (red, green, blue, alpha) per pixel, the first
// row at the top of the picture.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // Reads the size of a PNG, JPEG, BMP, GIF, TGA or PSD picture without
    // decoding it; false (error set) when the bytes are no such picture.
    static bool Measure(std::string_view bytes, int& width, int& height, std::string& error);
    // Decodes such a picture (a GIF's first frame); nothing (error set) when it does not decode.
    static std::optional<RgbaImage> Decode(std::string_view bytes, std::string& error);
};

}  // namespace engine
