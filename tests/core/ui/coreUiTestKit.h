// Test kit of the game core's window code: windows that count their deletions and record what
// reaches them, a font that only stands in the font manager, and a fixture that starts each
// test in a fresh game folder with the window system's globals cleared.
#pragma once

#include "core/ui/uiScreenSwitch.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Deletions by window name, across a test.
inline std::map<std::string, int>& coreUiDeletions()
{
    static std::map<std::string, int> deletions;
    return deletions;
}

// A window that counts its deletion and records the reports and focus changes reaching it.
class cCountedWnd : public UIWnd {
public:
    explicit cCountedWnd(const char* name, int x = 0, int y = 0, int xs = 0, int ys = 0)
    {
        SetName(name);
        Place(x, y, xs, ys);
        m_state = UI_STATE_NORMAL;
    }
    ~cCountedWnd() override { ++coreUiDeletions()[GetName()]; }
    int OnCommand(UIWnd* sender) override
    {
        commands.push_back(sender ? sender->GetName() : "");
        return UIWnd::OnCommand(sender);
    }
    void OnFocusChanged() override
    {
        ++focusChanges;
        UIWnd::OnFocusChanged();
    }
    void Place(int x, int y, int xs, int ys)
    {
        m_x = static_cast<int16_t>(x);
        m_y = static_cast<int16_t>(y);
        m_xs = static_cast<int16_t>(xs);
        m_ys = static_cast<int16_t>(ys);
    }
    std::vector<std::string> commands;
    int focusChanges = 0;
};

// A font that is never drawn: it only stands in the font manager under a name.
class cStandInFont : public CGraphFont {
public:
    void Release() override {}
    float GetGlyphLeft(int) override { return 0.0f; }
    int GetGlyphWidth(int) override { return 8; }
    float GetGlyphRight(int) override { return 0.0f; }
    int GetGlyphX(int) override { return 0; }
    int GetGlyphY(int) override { return 0; }
    void SetGlyphLeft(int, float) override {}
    void SetGlyphWidth(int, int) override {}
    void SetGlyphRight(int, float) override {}
    void SetGlyphX(int, int) override {}
    void SetGlyphY(int, int) override {}
    int GetHeight() override { return 16; }
    int GetSpacing() override { return 0; }
    float GetTextWidthUtf8(const char*, int) override { return 0.0f; }
    float GetTextWidth(const char16_t*, int) override { return 0.0f; }
    bool IsGlyphFont() override { return true; }
};

class CoreUiTest : public ::testing::Test {
protected:
    static constexpr const char* kLayoutFile = "layout.ini";

    void SetUp() override
    {
        appBraskEngineInit(BRASKENGINE_VERSION);
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        coreUiDeletions().clear();
        uiRootWnd = nullptr;
        uiShowBounds = false;
        uiEditMode = false;
    }
    void TearDown() override
    {
        uiDeleteRetiredWindows();
        uiRootWnd = nullptr;
        uiShowBounds = false;
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // Writes the layout file (with a byte-order mark) and drops the cached copy.
    void Layout(const std::string& text)
    {
        iniFreeAll();
        work.Write(kLayoutFile, "\xEF\xBB\xBF" + text);
    }
    // A stand-in font registered under name (a reference is taken by every fontLoad of it).
    CGraphFont* Font(const char* name)
    {
        fonts.push_back(std::make_unique<cStandInFont>());
        fontGetManager()->Register(name, fonts.back().get());
        return fonts.back().get();
    }
    static int Deleted(const std::string& name) { return coreUiDeletions()[name]; }

    TempWorkFolder work;
    std::vector<std::unique_ptr<cStandInFont>> fonts;
};
