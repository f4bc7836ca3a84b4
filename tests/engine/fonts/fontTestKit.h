// Test kit of the fonts: a fresh game folder per test, captured message boxes, the engine
// singletons (file manager, font manager, built-in font) destroyed after each test, and small
// fxml texts written inline.
#pragma once

#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osMessageBox.h"
#include "support/pngWriter.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// An RGBA PNG of width x height from 0xAARRGGBB pixels (rows top first).
inline std::string pngBytes(int width, int height, const std::vector<uint32_t>& argb)
{
    imgtest::PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (const uint32_t c : argb)
        spec.rows.insert(spec.rows.end(),
                         {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    const imgtest::Bytes bytes = imgtest::writePng(spec);
    return std::string(bytes.begin(), bytes.end());
}

// A page of width x height, transparent, with solid boxes {x, y, w, h, argb}.
struct PageBox {
    int x, y, w, h;
    uint32_t argb;
};
inline std::string pagePng(int width, int height, const std::vector<PageBox>& boxes)
{
    std::vector<uint32_t> px(static_cast<size_t>(width) * height, 0);
    for (const PageBox& b : boxes)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                px[static_cast<size_t>(y) * width + x] = b.argb;
    return pngBytes(width, height, px);
}

struct FontBox {
    std::string caption;
    std::string text;
};

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osSetMessageBoxHook(
            [this](const std::string& text, const std::string& caption, unsigned type) {
                boxes.push_back({caption, text});
                return osMessageBoxDefault(type);
            });
        logSetLevel(2); // missing glyphs are logged at level 2
    }
    void TearDown() override
    {
        appDestroySingletons();
        grDone(false); // the sprite table lets go of the page sprites
        osSetMessageBoxHook({});
        logSetLevel(kLogLevelUnread);
    }

    TempWorkFolder work;
    std::vector<FontBox> boxes;
};

// One <symbol> element.
inline std::string fxmlSymbol(int code, int x, int y, int left, int width, int right,
                              int height = 10, int tex = 0, int yOffset = 0)
{
    return "<symbol code=\"" + std::to_string(code) + "\" tex=\"" + std::to_string(tex) +
           "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" left=\"" +
           std::to_string(left) + "\" width=\"" + std::to_string(width) + "\" right=\"" +
           std::to_string(right) + "\" height=\"" + std::to_string(height) + "\" yOffset=\"" +
           std::to_string(yOffset) + "\"/>";
}

// A whole description: the font element's attributes, its pages and its symbols.
inline std::string fxmlText(const std::string& fontAttributes, const std::string& pages,
                            const std::string& symbols)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font " + fontAttributes + ">\n<textures>" +
           pages + "</textures>\n<symbols>" + symbols + "</symbols>\n</font>\n";
}

inline std::string fxmlPage(const std::string& name, int width = 64, int height = 64)
{
    return "<page name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"/>";
}
