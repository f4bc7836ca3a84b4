// Particle quads through the adaptor read back from the gl device: a texture of four coloured
// quarters lands the right way up and round.
#include "engine/graphics/CPyroGraphics.h"
#include "engine/graphics/CPyroTexture.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace PyroParticles;

TEST(PyroDrawGL, ParticleQuadShowsItsTextureUprightAndUnmirrored)
{
    ASSERT_TRUE(osWindowCreate("particle test", 0, 0, 64, 48, false));
    ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
    ASSERT_TRUE(grBeginScene());
    {
        // 16 x 16: red top-left, green top-right, blue bottom-left, white bottom-right.
        std::vector<uint8_t> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool right = x >= 8, bottom = y >= 8;
                const uint8_t r = !bottom && !right ? 255 : bottom && right ? 255 : 0;
                const uint8_t g = !bottom && right ? 255 : bottom && right ? 255 : 0;
                const uint8_t b = bottom ? 255 : 0;
                px.insert(px.end(), {r, g, b, 255});
            }
        CPyroGraphics device;
        PyroGraphics::CBitmap bitmap(px.data(), 16, 16, 0);
        PyroGraphics::ITexture* made = nullptr;
        ASSERT_EQ(device.CreateTexture(&made, &bitmap, 0), 0);
        std::unique_ptr<PyroGraphics::ITexture> texture(made);
        device.SetTexture(0, made);
        device.SetBlendMode(4, 5);

        CPyroVertexBuffer buffer;
        auto* v = static_cast<sParticleVertex*>(buffer.GetBuffer());
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; // around the quad
        for (int i = 0; i < 4; ++i)
            v[i] = sParticleVertex{8 + 32 * corners[i][0], 8 + 32 * corners[i][1], 0, 0xFFFFFFFFu,
                                   corners[i][0], corners[i][1]};
        ASSERT_EQ(device.DrawVertices(&buffer, 0, 1, 0), 0);

        std::vector<uint32_t> frame;
        grTestReadFrame(frame, 64, 48);
        const auto at = [&](int x, int y) { return frame[size_t(y) * 64 + x]; };
        // Points away from both diagonals: a quad drawn from wrongly ordered corners misses some.
        EXPECT_EQ(at(14, 20), 0xFFFF0000u) << "top-left quarter";
        EXPECT_EQ(at(34, 12), 0xFF00FF00u) << "top-right quarter";
        EXPECT_EQ(at(12, 34), 0xFF0000FFu) << "bottom-left quarter";
        EXPECT_EQ(at(30, 36), 0xFFFFFFFFu) << "bottom-right quarter";
        EXPECT_EQ(at(4, 4), 0xFF000000u) << "outside the quad";
        EXPECT_EQ(at(44, 44), 0xFF000000u);
    }
    grDone(false);
    osWindowDestroy();
}

} // namespace
