// A gl device with an 8 x 8 back buffer, inside a scene, for pixel tests.
#pragma once
#include "platform/render/gl/rdGL.h"
#include "renderTestDevice.h"
#include <gtest/gtest.h>

// Opaque colours the pixel tests draw and read back.
inline const uint32_t kBlack = rtArgb(255, 0, 0, 0), kWhite = rtArgb(255, 255, 255, 255);
inline const uint32_t kRed = rtArgb(255, 255, 0, 0), kGreen = rtArgb(255, 0, 255, 0);
inline const uint32_t kBlue = rtArgb(255, 0, 0, 255);

class GLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system = rdCreateGLSystem();
        ASSERT_NE(system, nullptr);
        ASSERT_TRUE(t.Open(system, 8, 8));
        ASSERT_EQ(t.device->BeginScene(), RD_OK);
    }
    void TearDown() override
    {
        if (system) system->Release();
    }
    uint32_t At(const std::vector<uint32_t>& pixels, uint32_t x, uint32_t y, uint32_t w = 8) { return pixels[y * w + x]; }

    IRenderSystem* system = nullptr;
    cTestDevice    t;
};
