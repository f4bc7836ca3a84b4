// Pixel tests on the gl device: the frame drawn so far, read back from the back buffer.
#pragma once

#include "engine/graphics/grDevice.h"
#include "platform/render/IRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Ends the scene and reads the back buffer into px: width x height pixels as 0xAARRGGBB, rows
// top first.
inline void grTestReadFrame(std::vector<uint32_t>& px, int width, int height)
{
    grEndScene();
    IRenderSurface* back = nullptr;
    ASSERT_EQ(grGetDevice()->GetRenderTarget(0, &back), RD_OK);
    px.assign(size_t(width) * size_t(height), 0);
    grGetDevice()->ReadPixels(back, px.data(), width * 4);
    back->Release();
}
