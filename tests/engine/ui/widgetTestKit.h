// Test kit of the engine widgets: a font that only measures, a parent that records what its
// children report, and a fixture that draws on the gl device (offscreen) in a fresh game
// folder with images and a glyph font written for the test.
#pragma once

#include "uiTestSupport.h"

#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/fonts/fontTestKit.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "engine/ui/UIWndSprite.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/IRenderDevice.h"
#include "support/grFrameRead.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A font that measures (every character its width from a table, 10 when not listed; a width of
// 0 makes a character the font cannot draw; control characters and the soft hyphen measure 0)
// and is never drawn.
class cMeasureFont : public CGraphFont {
public:
    explicit cMeasureFont(int height = 20, std::map<char16_t, int> widths = {})
        : m_height(height), m_widths(std::move(widths))
    {
    }
    void Release() override {}
    float GetGlyphLeft(int) override { return 0.0f; }
    int GetGlyphWidth(int code) override
    {
        const auto it = m_widths.find(static_cast<char16_t>(code));
        return it == m_widths.end() ? 10 : it->second;
    }
    float GetGlyphRight(int) override { return 0.0f; }
    int GetGlyphX(int) override { return 0; }
    int GetGlyphY(int) override { return 0; }
    void SetGlyphLeft(int, float) override {}
    void SetGlyphWidth(int code, int value) override { m_widths[char16_t(code)] = value; }
    void SetGlyphRight(int, float) override {}
    void SetGlyphX(int, int) override {}
    void SetGlyphY(int, int) override {}
    int GetHeight() override { return m_height; }
    int GetSpacing() override { return 0; }
    float GetTextWidthUtf8(const char*, int) override { return 0.0f; }
    float GetTextWidth(const char16_t* text, int n) override
    {
        float width = 0.0f;
        for (int i = 0; text && text[i] && (n < 0 || i < n); ++i)
            if (text[i] >= 32 && text[i] != 173)
                width += static_cast<float>(GetGlyphWidth(text[i]));
        return width;
    }
    bool IsGlyphFont() override { return true; }

    int m_height;
    std::map<char16_t, int> m_widths;
};

// A parent that records the commands and notifications its children report.
class cReportSink : public UIWnd {
public:
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender);
        return answer;
    }
    int OnNotify(UIWnd* sender, int code) override
    {
        notifies.push_back({sender, code});
        return 0;
    }
    std::vector<UIWnd*> commands;
    std::vector<std::pair<UIWnd*, int>> notifies;
    int answer = 1;
};

// A window's rectangle set by hand.
inline void uiPlace(UIWnd* w, int x, int y, int xs, int ys)
{
    w->m_x = static_cast<int16_t>(x);
    w->m_y = static_cast<int16_t>(y);
    w->m_xs = static_cast<int16_t>(xs);
    w->m_ys = static_cast<int16_t>(ys);
}

// Images (PNG) and layouts in a fresh game folder; message boxes answered and recorded.
class WidgetFileTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        locSetLanguage("en");
        osSetMessageBoxHook([this](const std::string& text, const std::string&, unsigned type) {
            boxes.push_back(text);
            return osMessageBoxDefault(type);
        });
    }
    void TearDown() override
    {
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
        UITest::TearDown();
    }
    // A PNG of width x height whose pixels come from a function of x, y (ARGB).
    void Image(const std::string& path, int width, int height,
               const std::function<uint32_t(int, int)>& pixel)
    {
        std::vector<uint32_t> px;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                px.push_back(pixel(x, y));
        work.Write(path, pngBytes(width, height, px));
    }
    void Solid(const std::string& path, int width, int height, uint32_t argb)
    {
        Image(path, width, height, [argb](int, int) { return argb; });
    }
    // A layout file with a byte-order mark; the cached copy is dropped.
    void Layout(const std::string& path, const std::string& text)
    {
        iniFreeAll();
        work.Write(path, "\xEF\xBB\xBF" + text);
    }

    TempWorkFolder work;
    std::vector<std::string> boxes;
};

// Drawing on a 160 x 96 game screen at scale 1, read back from the gl device.
class WidgetDrawTest : public WidgetFileTest {
protected:
    static constexpr int kW = 160, kH = 96;
    static constexpr uint32_t kBlack = 0xFF000000u;

    void SetUp() override
    {
        WidgetFileTest::SetUp();
        ASSERT_TRUE(osWindowCreate("widget test", 0, 0, kW, kH, false));
        ASSERT_EQ(grInit(kW, kH, 32, 0, 0, nullptr), GR_INIT_OK);
        ASSERT_TRUE(grBeginScene());
    }
    void TearDown() override
    {
        if (!read)
            grEndScene();
        appDestroySingletons(); // fonts before graphics
        grDone(false);
        osWindowDestroy();
        WidgetFileTest::TearDown();
    }
    // Ends the scene and reads the back buffer (0xAARRGGBB, rows top first).
    void Read()
    {
        read = true;
        grTestReadFrame(px, kW, kH);
    }
    // A new scene on a black screen.
    void Again()
    {
        ASSERT_TRUE(grBeginScene());
        read = false;
    }
    uint32_t At(int x, int y) const { return px[size_t(y) * kW + x]; }
    // The columns of row y from x0 to x1 (exclusive) whose colour is c.
    std::vector<int> Columns(uint32_t c, int y, int x0 = 0, int x1 = kW) const
    {
        std::vector<int> out;
        for (int x = x0; x < x1; ++x)
            if (At(x, y) == c)
                out.push_back(x);
        return out;
    }
    // The rows of column x whose colour is c.
    std::vector<int> Rows(uint32_t c, int x) const
    {
        std::vector<int> out;
        for (int y = 0; y < kH; ++y)
            if (At(x, y) == c)
                out.push_back(y);
        return out;
    }
    // "fonts/boxes.fxml": line spacing 12, every letter A-Z a 6 x 8 white box advancing 8.
    CGraphFont* BoxFont()
    {
        std::string symbols;
        for (int c = 'A'; c <= 'Z'; ++c)
            symbols += fxmlSymbol(c, 0, 0, 0, 6, 2, 8);
        symbols += fxmlSymbol(' ', 0, 0, 0, 0, 8, 8);
        work.Write("fonts/boxes.fxml",
                   fxmlText("name=\"boxes\" biggest=\"255\" lineSpacing=\"12\" spacing=\"0\"",
                            fxmlPage("boxes_0.png"), symbols));
        work.Write("fonts/boxes_0.png", pagePng(64, 64, {{0, 0, 6, 8, 0xFFFFFFFFu}}));
        return fontLoad("fonts/boxes.fxml");
    }

    std::vector<uint32_t> px;
    bool read = false;
};
