#include "platform/net/RgbaImage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/net/PngBytes.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Pictures found by fuzzing the decoder that it mishandled: each is refused
// with the reason, as any picture that does not decode is.
TEST(RgbaImageTest, DamagedPicturesTheDecoderMishandlesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        // A JPEG whose Huffman table counts 2240 codes (at most 256 fit, the
        // counts past the file's end read as 0): the decoder wrote past its table.
        {"Huffman table of too many codes",
         "\xff\xff\xff\xd8\xff\xff\xff\xff\xc4\x00\xff\x00\xff\xff\xd8\xff\xff\xff\xef\x00\xff\xff"s,
         "damaged JPEG (a Huffman table of 2240 codes)"},
        // A 78-byte PNG whose second IDAT chunk claims 1.85 GB: the decoder
        // asked for 2 GiB before finding that the file ends.
        {"PNG chunk longer than the file",
         "\x89PNG\x0d\x0a\x1a\x0a\x00\x00\x00\x0dIHDR\x00\x02\x01\x00\x00\x00\x00\x02\x08\x06\x00\x00\x00r\xb6\x0d$\x00\x00\x00\x15IDATx\x9c\x63\xf8~\xff\xff\xff\xff\xff\x08\x80\x32\x64\x65\x66\x61ultAppLink\x00\x15IDAT\xae\x42`\x82"s,
         "damaged PNG (a chunk of 1852506133 bytes in a file of 78)"},
        // A PNM header with a run of digits past an int: the reader's number overflowed.
        {"PNM picture", "P6 5555555555555 1 255\n\x00\x00\x00"s, "picture does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(RgbaImage::Decode(c.bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The size is read before any decoding, and reading a JPEG's size reads its tables.
    std::string error;
    int width = 0, height = 0;
    EXPECT_FALSE(RgbaImage::Measure(cases[0].bytes, width, height, error));
    EXPECT_NE(error.find(cases[0].error), std::string::npos) << error;
}

TEST(RgbaImageTest, PngOfManyChunksStillDecodes) {
    // A picture big enough for the encoder to split its data over chunks,
    // with a text chunk after the header.
    std::vector<uint8_t> rgba(300 * 200 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7919 % 251);
    std::string png = PngBytes(300, 200, rgba);
    const std::string text = "\x00\x00\x00\x04tEXtabcd\x00\x00\x00\x00"s;
    png.insert(33, text);
    std::string error;
    const auto image = RgbaImage::Decode(png, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
    EXPECT_EQ(image->pixels, rgba);
}

}  // namespace
}  // namespace engine
