#include "platform/net/RgbaImage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// Static linkage keeps this copy of the decoder private to the module, so
// another module may compile its own without a clash of symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// Only the formats a picture download may be in; the others' readers are
// left out (the PNM reader's numbers overflow on a long run of digits).
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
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

uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// The decoder grows its buffer to the length a PNG chunk claims before it
// reads the chunk: a file of a few bytes could claim gigabytes. False (error
// set) when a chunk claims more bytes than the file holds.
bool PngChunksFit(std::string_view bytes, std::string& error) {
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint32_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 8) {
            error = "damaged PNG (a chunk of " + std::to_string(length) + " bytes in a file of " +
                    std::to_string(bytes.size()) + ")";
            return false;
        }
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return true;
}

// The decoder builds a JPEG Huffman table from the 16 code counts in front of
// it without checking that they add up to at most 256 codes, and writes past
// the table when they do not. False (error set) for such a table anywhere in
// the file, the entropy-coded data between markers skipped.
bool JpegTablesFit(std::string_view bytes, size_t at, std::string& error) {
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) {
            ++at;  // entropy-coded data, or bytes between segments the decoder skips too
            continue;
        }
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            ++at;  // fill byte, stuffed zero, or a marker with no length
            continue;
        }
        if (marker == 0xD9) return true;
        const uint32_t length = BigEndian(bytes, at + 2, 2);
        if (marker == 0xC4) {
            // As the decoder reads them: tables while the segment's length lasts,
            // a table's counts read even past the segment's end (0 past the file's).
            size_t table = at + 4;
            for (long left = static_cast<long>(length) - 2; left > 0;) {
                uint32_t codes = 0;
                for (size_t i = 1; i <= 16 && table + i < bytes.size(); ++i) codes += static_cast<uint8_t>(bytes[table + i]);
                if (codes > 256) {
                    error = "damaged JPEG (a Huffman table of " + std::to_string(codes) + " codes)";
                    return false;
                }
                table += 17 + codes;
                left -= 17 + static_cast<long>(codes);
            }
        }
        at += 2 + std::max<size_t>(length, 2);
    }
    return true;
}

// Where a JPEG's first segment starts, as the decoder finds it: after the
// start marker, which fill bytes (0xFF) may precede; 0 when it is no JPEG.
size_t JpegStart(std::string_view bytes) {
    size_t at = 0;
    while (at < bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xFF) ++at;
    return at > 0 && at < bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xD8 ? at + 1 : 0;
}

// False (error set) for a PNG or JPEG the decoder would mishandle.
bool SafeToDecode(std::string_view bytes, std::string& error) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return PngChunksFit(bytes, error);
    if (const size_t start = JpegStart(bytes)) return JpegTablesFit(bytes, start, error);
    return true;
}

}  // namespace

bool RgbaImage::Measure(std::string_view bytes, int& width, int& height, std::string& error) {
    // Reading a JPEG's size reads its Huffman tables too.
    if (!Usable(bytes, error) || !SafeToDecode(bytes, error)) return false;
    int channels = 0;
    if (stbi_info_from_memory(Data(bytes), static_cast<int>(bytes.size()), &width, &height, &channels)) return true;
    error = std::string("not a picture (") + stbi_failure_reason() + ")";
    return false;
}

std::optional<RgbaImage> RgbaImage::Decode(std::string_view bytes, std::string& error) {
    if (!Usable(bytes, error) || !SafeToDecode(bytes, error)) return std::nullopt;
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
