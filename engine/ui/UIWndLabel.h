// UIWndLabel: text laid out by a cTextDivider inside the window: wrapped (the `wrap` key) and
// scaled down until it fits, then drawn as a block aligned by xalign/yalign with a margin of
// 2 pixels left and right. The layout is made again when the text changes (at once), and when
// the rectangle changes or the font first appears (at the next draw).
#pragma once

#include "engine/ui/UIWndSprite.h"
#include "engine/ui/cTextDivider.h"

#include <cstdint>
#include <string>
#include <vector>

class UIWndLabel : public UIWndSprite, public cTextContainerInterface {
public:
    UIWndLabel();
    ~UIWndLabel() override; // frees the lines, deletes the divider

    // Sprite keys, then wrap (1); then CheckLayout.
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    // The window (effect, outline, children), then over it, outside the effect: the state
    // sprite and the lines.
    int Draw() override;
    void SetText(const char16_t* text) override; // then Layout at once
    const char* GetTypeName() override;          // "label"

    // ---- New virtual operations ----------------------------------------------------------------
    // Stores a changed rectangle, notes a font seen for the first time; lays out when dirty.
    virtual void CheckLayout();
    virtual void SetDivider(cTextDivider* divider); // takes it; a different old one is deleted
    virtual void DrawLine(int index, const char16_t* text);
    // Lines and scale from the divider, then the block's offset; 1 (nothing changed) without a
    // font or text or with no room, else 0.
    virtual int Layout();

    // ---- cTextContainerInterface ---------------------------------------------------------------
    const char16_t* GetText() const override { return UIWnd::GetText(); }
    CGraphFont* GetFont() override { return m_font; }
    float GetScale() override { return m_scale; }
    void SetScale(float scale) override { m_scale = scale; }
    std::vector<std::u16string>& GetLines() override { return m_lines; }
    int GetWidth() override { return m_xs; }
    int GetMargin() override { return static_cast<int>(m_margin); }
    int GetHeight() override { return m_ys; }
    bool IsWrap() override { return m_wrap != 0; }

    uint8_t m_dirty = 1;
    uint8_t m_wrap = 0;
    float m_scale = 1.0f;
    float m_margin = 2.0f;
    float m_lineHeight = 0.0f;
    int32_t m_lastX = 0, m_lastY = 0, m_lastXs = 0, m_lastYs = 0;
    uint8_t m_fontSeen = 0;
    std::vector<std::u16string> m_lines;
    cTextDivider* m_divider;
    float m_textX = 0.0f, m_textY = 0.0f; // offset of the text block in the window
};
