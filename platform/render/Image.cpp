/*
 * Holds RGBA pixels in memory and moves them to and from PNG files through stb, which the macros
 * below compile into this unit. Rows are packed without padding, width * 4 bytes apart, for both
 * the file calls and At.
 */
#include "platform/render/Image.h"

#include <cstring>

// Private copies of stb: other modules may carry their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), pixels(size_t(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill[0], 4);
}

glm::u8vec4 Image::At(int x, int y) const {
    // There is no bounds check, so x and y must lie inside the image. At width 10, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::WritePng(const std::string& path, std::string& error) const {
    // The buffer length is checked as well, since stb would read past the end of a short one.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * height * 4) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool Image::ReadPng(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever channels the file has. On failure out stays
    // unchanged.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
