// A map test on the recorder device with draw capture: a 1366 x 768 screen, solid pictures made
// on the fly, and the draws one piece of drawing makes.
#pragma once

#include "mapTestKit.h"

#include "engine/graphics/grDevice.h"
#include "game/fx/fxQuadCapture.h"
#include "engine/graphics/grSprite.h"
#include "support/pngWriter.h"
#include "support/rdDrawCapture.h"

#include <functional>
#include <string>
#include <vector>

class MapDrawTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        gameSetScreenValues(1366, 768, 171);
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
    }
    void TearDown() override
    {
        cMap::Destroy();
        grDone(false);
        rdSetSystemFactory(nullptr);
        MapTest::TearDown();
    }
    // A solid picture of that size written to the file and loaded (null, with a failure, when
    // it does not load).
    CBaseSprite* SolidSprite(const std::string& file, int width, int height)
    {
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(width, height, 255));
        work.Write(file, std::string(png.begin(), png.end()));
        CBaseSprite* sprite = grLoadSprite(file.c_str());
        EXPECT_NE(sprite, nullptr) << file;
        return sprite;
    }
    // Runs draw inside a scene; the draws it made.
    const std::vector<sCapturedDraw>& CaptureDraws(const std::function<void()>& draw)
    {
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        draw();
        grEndScene();
        return rdCapturedDraws();
    }
    // Every textured quad the drawing makes, in order.
    std::vector<gamefxtest::sDrawnQuad> DrawnQuads(const std::function<void()>& draw)
    {
        CaptureDraws(draw);
        return gamefxtest::capturedQuads();
    }

    int windowToken = 0;
};
