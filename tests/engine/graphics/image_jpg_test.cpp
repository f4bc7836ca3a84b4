// JPEG reader: colour and grey files, truncated and damaged data.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/graphics/cJPGImage.h"
#include "image_fixtures.h"

namespace {

using namespace imgtest;

// 16 x 16 flat colour blocks: left half (200, 100, 50), right half (20, 40, 220).
Bytes colourPixels()
{
    // Three bytes per pixel in red, green, blue order, row by row: 16 x 16 x 3 = 768 bytes.
    Bytes p;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The colour edge falls at x = 8, on a JPEG block boundary, so no 8 x 8 brightness
            // block has to hold both colours.
            const bool left = x < 8;
            p.insert(p.end(), {uint8_t(left ? 200 : 20), uint8_t(left ? 100 : 40),
                               uint8_t(left ? 50 : 220)});
        }
    return p;
}

// Compares the three colour bytes of a 0xAARRGGBB pixel within a tolerance, because JPEG is lossy.
// Alpha is not looked at, so tests that care about it check the top byte themselves.
void expectNear(uint32_t argb, int r, int g, int b, int tolerance)
{
    EXPECT_NEAR(int((argb >> 16) & 0xFF), r, tolerance);
    EXPECT_NEAR(int((argb >> 8) & 0xFF), g, tolerance);
    EXPECT_NEAR(int(argb & 0xFF), b, tolerance);
}

TEST(ImageJpg, ColourFileDecodesTopDown)
{
    cJPGImage image;
    ASSERT_EQ(load(image, writeJpeg(16, 16, 3, colourPixels())), 0);
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    const std::vector<uint32_t> px = blitAll(image, kTexFormatA8R8G8B8);
    ASSERT_EQ(px.size(), 256u);
    EXPECT_EQ(px[0] >> 24, 0xFFu);
    // Both samples lie well away from the edge at x = 8: (2, 3) in the left half and (13, 12) in
    // the right half.
    expectNear(px[3 * 16 + 2], 200, 100, 50, 6);
    expectNear(px[12 * 16 + 13], 20, 40, 220, 6);
}

TEST(ImageJpg, GreyFileUsesTheGreyRamp)
{
    Bytes grey(8 * 8);
    for (int i = 0; i < 64; ++i)
        grey[i] = i < 32 ? 40 : 180; // top half dark
    cJPGImage image;
    ASSERT_EQ(load(image, writeJpeg(8, 8, 1, grey)), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    const std::vector<uint32_t> px = blitAll(image, kTexFormatA8R8G8B8);
    ASSERT_EQ(px.size(), 64u);
    // Index 9 is pixel (1, 1) and index 54 is (6, 6), so rows read upside down would swap the two
    // greys and fail. Dark and light share one 8 x 8 block, hence the tolerance.
    expectNear(px[9], 40, 40, 40, 4);
    expectNear(px[54], 180, 180, 180, 4);
    EXPECT_EQ(px[9] >> 24, 0xFFu);
}

TEST(ImageJpg, TruncatedDataEndsTheImageOrIsRefused)
{
    const Bytes good = writeJpeg(16, 16, 3, colourPixels());
    // Runs over each proper prefix, from the empty file to the file less its last byte, with a new
    // image each time so that no state carries over.
    for (size_t n = 0; n < good.size(); ++n) {
        cJPGImage image;
        const int result = load(image, Bytes(good.begin(), good.begin() + n));
        if (result == 0) { // the header was complete: the rest reads as the end of the image
            EXPECT_EQ(image.GetWidth(), 16);
            EXPECT_EQ(blitAll(image, kTexFormatA8R8G8B8).size(), 256u);
        } else {
            // A refused file must leave the image empty, not half set up: no pixels and a width of
            // 0.
            EXPECT_EQ(result, 1);
            EXPECT_FALSE(image.HasPixels());
            EXPECT_EQ(image.GetWidth(), 0);
        }
    }
    // Cut inside the scan data: the image ends early instead of stalling or failing.
    size_t scan = 0;
    // Looks for the first FF DA, the start-of-scan marker. Zero can stand for "not found" because
    // a JPEG file begins with FF D8.
    for (size_t i = 0; i + 1 < good.size() && !scan; ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xDA)
            scan = i;
    ASSERT_GT(scan, 0u);
    cJPGImage cutInScan;
    // With three components in the scan, the marker and its header take 14 bytes, so 20 leaves six
    // bytes of coded pixels.
    EXPECT_EQ(load(cutInScan, Bytes(good.begin(), good.begin() + scan + 20)), 0);
    EXPECT_EQ(cutInScan.GetHeight(), 16);
}

TEST(ImageJpg, GarbageAndDamageAreRefused)
{
    Bytes good = writeJpeg(16, 16, 3, colourPixels());
    // A fixed seed repeats the same damage on every run with the same C library, so a failing
    // round can be found again.
    std::srand(7);
    for (int round = 0; round < 200; ++round) { // scattered damage: never a crash
        Bytes bad = good;
        for (int k = 0; k < 8; ++k)
            bad[std::rand() % bad.size()] = static_cast<uint8_t>(std::rand());
        cJPGImage image;
        const int result = load(image, bad);
        // Either result is right, since the damage may hit only pixel data. What counts is that
        // the loader returns one of its two codes.
        EXPECT_TRUE(result == 0 || result == 1);
        if (result == 0) {
            // The damage may have changed the size in the header, so the pixel count is held
            // against the image's own width and height, not against 256.
            EXPECT_EQ(blitAll(image, kTexFormatA8R8G8B8).size(),
                      size_t(image.GetWidth()) * image.GetHeight());
        }
    }
    cJPGImage text;
    EXPECT_EQ(load(text, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}), 1);
    cJPGImage none;
    EXPECT_EQ(none.LoadFromMemory(nullptr, 0), 1);
}

// The file with the frame size in its start-of-frame segment replaced.
Bytes withFrameSize(Bytes jpeg, int width, int height)
{
    // Starts behind the two-byte start marker and steps from segment to segment. The length counts
    // its own two bytes but not the marker, so a segment of length 16 at offset 2 leads to offset
    // 20. The loop bound keeps i + 8 inside the file.
    for (size_t i = 2; i + 9 < jpeg.size();) {
        const int marker = jpeg[i + 1], length = jpeg[i + 2] << 8 | jpeg[i + 3];
        if (marker >= 0xC0 && marker <= 0xC2) {
            // The frame segment holds one byte of sample precision, then height before width, both
            // high byte first: 4097 is stored as 0x10, 0x01.
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            break;
        }
        i += 2 + length;
    }
    return jpeg;
}

TEST(ImageJpg, OversizedAndFourComponentFilesAreRefusedBeforeDecoding)
{
    const Bytes good = writeJpeg(16, 16, 3, colourPixels());
    // The 16 x 16 case shows that the patching itself does no harm. 4097 x 4096 and 32768 x 513
    // lie just above 4096 x 4096 = 16777216 pixels, and 65535 x 65535 no longer fits a signed
    // 32-bit int.
    const struct {
        int width, height, result;
    } cases[] = {{16, 16, 0}, {4097, 4096, 1}, {65535, 65535, 1}, {32768, 513, 1}};
    for (const auto& c : cases) {
        cJPGImage image;
        EXPECT_EQ(load(image, withFrameSize(good, c.width, c.height)), c.result) << c.width;
        EXPECT_EQ(image.HasPixels(), c.result == 0);
    }

    // Small and undamaged, so only its four components can be the ground for refusal.
    const Bytes cmyk = writeJpeg(8, 8, 4, Bytes(8 * 8 * 4, 90));
    cJPGImage image;
    EXPECT_EQ(load(image, cmyk), 1);
    EXPECT_FALSE(image.HasPixels());
}

TEST(ImageJpg, DitherOnlyColourImages)
{
    cJPGImage image;
    ASSERT_EQ(load(image, writeJpeg(16, 16, 3, colourPixels())), 0);
    image.Dither(5, 5, 5);
    // Five bits per channel leave the low three bits of each colour byte clear, which is what
    // 0x070707 tests. Alpha stays out of the mask.
    for (uint32_t v : blitAll(image, kTexFormatA8R8G8B8))
        EXPECT_EQ(v & 0x070707, 0u);
}

} // namespace
