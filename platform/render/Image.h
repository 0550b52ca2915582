#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA image of 8 bits a channel, top row first.
class Image {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 255});

    // The pixel at column x, row y from the top.
    glm::u8vec4 At(int x, int y) const;

    // false with error naming the file when it cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;
    // false with error naming the file when it is missing or does not decode.
    static bool ReadPng(const std::string& path, Image& out, std::string& error);
};

}  // namespace engine
