// Sprites on the recorder device: a fresh working folder for image files, message boxes caught,
// images written from a pixel function, page pixels read back through a lock.
#pragma once

#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/config/locText.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grSprite.h"
#include "grTestSupport.h"
#include "image_fixtures.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sprtest {

using Pixel = std::function<uint32_t(int x, int y)>; // ARGB

// A pixel that tells where it came from: red = x mod 256, green = y mod 256, blue = x / 256.
inline uint32_t Where(int x, int y)
{
    return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t(x >> 8);
}

// PNG bytes, RGBA (alpha) or RGB.
inline std::string PngBytes(int width, int height, const Pixel& pixel, bool alpha = true)
{
    imgtest::PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            spec.rows.push_back(uint8_t(c >> 16));
            spec.rows.push_back(uint8_t(c >> 8));
            spec.rows.push_back(uint8_t(c));
            if (alpha)
                spec.rows.push_back(uint8_t(c >> 24));
        }
    const imgtest::Bytes b = imgtest::writePng(spec);
    return std::string(b.begin(), b.end());
}

// An 8-bit grey TGA, top row first: the value of each pixel.
inline std::string GreyTgaBytes(int width, int height, const std::function<uint8_t(int, int)>& v)
{
    imgtest::TgaSpec s;
    s.imageType = 3;
    s.width = width;
    s.height = height;
    s.bits = 8;
    s.descriptor = 0x20; // top-down
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.pixels.push_back(v(x, y));
    const imgtest::Bytes b = imgtest::writeTga(s);
    return std::string(b.begin(), b.end());
}

// A page pixel as ARGB (pages of 4-byte formats).
inline uint32_t PagePixel(CBaseTexture* page, int x, int y)
{
    int pitch = 0;
    auto* bits = static_cast<const uint8_t*>(texLock(page, &pitch));
    uint32_t value = 0;
    if (bits)
        std::memcpy(&value, bits + size_t(y) * pitch + size_t(x) * 4, 4);
    texUnlock(page);
    return value;
}

inline const sSpriteFrame& Piece(const CBaseSprite* sprite, int row, int index)
{
    return sprite->m_frames.rows[row].pieces[index];
}

struct Box {
    std::string caption, text;
};

class SpriteTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        locSetLanguage("en");
        osSetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned) {
            boxes.push_back(Box{caption, text});
            return OS_IDOK;
        });
        appBraskEngineInit(BRASKENGINE_VERSION);
        ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    }
    void TearDown() override
    {
        RecorderGraphicsTest::TearDown(); // grDone deletes every sprite of the table
        osSetMessageBoxHook({});
        appDestroySingletons();
    }
    void Png(const std::string& path, int width, int height, const Pixel& pixel = Where,
             bool alpha = true)
    {
        folder.Write(path, PngBytes(width, height, pixel, alpha));
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        for (const Box& b : boxes)
            out.push_back(b.caption);
        return out;
    }

    TempWorkFolder folder;
    std::vector<Box> boxes;
};

} // namespace sprtest
