// UIWndSprite: a window that draws the sprite of its state and its text, and acts as a button:
// a press (Enter, or the left button inside) while active presses it, the release clicks it
// (reported to the parent through OnCommand).
//
//   UIWnd <- UIWndSprite <- UIWndButtonPrompt <- UIWndButtonIE <- UIEditIE, UISwitchBase
//
// Sprites draw at animation time 0 with the texture-only state while the window colour is
// white, else modulated by the colour.
#pragma once

#include "engine/graphics/sRenderState.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"

#include <cstdint>

class UIWndSprite : public UIWnd {
public:
    UIWndSprite();

    // Window keys, then xsSpr, ysSpr (0: the sprite's own size), xalignSpr, yalignSpr (-1).
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    // Hidden or edit mode: 0. Active and Enter, or the left button inside: pressed, answer 1.
    int OnPress(int code, int point) override;
    // Pressed: back to active; Enter, or the left button inside, clicks (OnCommand of the
    // parent). Edit mode: the children, then uiEditNudge.
    int OnRelease(int code, int point) override;
    // Effect, state sprite, text, then the children from the first (the first lies undermost).
    int Draw() override;
    const char* GetTypeName() override; // "sprite"

    // ---- New virtual operations ----------------------------------------------------------------
    // The sprite of the state, sized by xsSpr/ysSpr, placed by the sprite alignment, mirrored
    // by the state's flip bits; then the outline.
    virtual void DrawStateSprite();
    // The display text with the font at scale 1, one line per "<>" mark, lines two font
    // heights apart, anchored by xalign/yalign.
    virtual void DrawText();
    virtual const char16_t* GetDisplayText(); // the window text

    // ---- Helpers for derived widgets ---------------------------------------------------------
    // The state sprite at (x, y) at its own size, or at the window's size when xs or ys is
    // negative, mirrored by the flip bits; no sprite alignment.
    void DrawStateSpriteAt();
    // The draw state for the window colour: texture only when white, else modulated.
    sRenderState GetDrawState() const;
    CBaseSprite* GetStateSprite() const { return m_sprites[m_state & 3]; }
    bool Inside(int point) { return HitTest(uiPointX(point), uiPointY(point)); }
    int FontState() const { return (m_state + GetSelect()) % 4; } // the font's state page

    int16_t m_sprW = 0, m_sprH = 0;          // xsSpr, ysSpr
    int8_t m_sprXAlign = 0, m_sprYAlign = 0; // xalignSpr, yalignSpr
    sRenderState m_drawState;                // texture only, alpha blended
};
