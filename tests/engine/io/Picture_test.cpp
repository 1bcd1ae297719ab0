/*
 * Sends a small picture through PNG encoding and decoding and compares every byte, then checks
 * that pictures with a wrong or empty size are refused with a message.
 */
#include "engine/io/Picture.h"

#include <gtest/gtest.h>

namespace engine::io {
namespace {

TEST(PictureTest, APngKeepsEveryPixelAndItsAlphaThroughEncodingAndDecoding) {
    Picture picture{3, 2, {}};
    // Red and alpha differ in each pixel, so swapped pixels would show. The first has alpha 0 and
    // must still keep its colour.
    for (int i = 0; i < 6; ++i)
        picture.rgba.insert(picture.rgba.end(),
                            {static_cast<std::uint8_t>(40 * i), 200, 7, static_cast<std::uint8_t>(i * 50)});
    std::string error;
    const auto png = EncodePng(picture, &error);
    ASSERT_TRUE(png) << error;
    const auto back = DecodePicture(*png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, picture.rgba);
}

TEST(PictureTest, APictureWhosePixelsDoNotMatchItsSizeIsNotEncoded) {
    std::string error;
    // Four pixels of four bytes need 16 bytes, not 12.
    EXPECT_FALSE(EncodePng({2, 2, std::vector<std::uint8_t>(12)}, &error));
    EXPECT_EQ(error, "the picture's pixels do not match its size");
    EXPECT_FALSE(EncodePng({}, &error));
    EXPECT_EQ(error, "a picture of 0x0 pixels cannot be written");
}

}  // namespace
}  // namespace engine::io
