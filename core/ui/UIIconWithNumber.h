// Core::UIIconWithNumber ("iconWithNumber"): an icon (its state sprite) with its text, a
// number, drawn right of it, centred on its middle line.
//
// Layout keys: the sprite window's, "r", "g", "b", "a" (the number's colour, default black;
// "a" 0 reads 255), "numberX", "numberY" (the text's offset). The number is drawn with the
// window's alpha. Trigger widens the window to the text when the text is wider than the icon.
#pragma once

#include "engine/ui/UIWndSprite.h"

namespace Core {

class UIIconWithNumber : public UIWndSprite {
public:
    UIIconWithNumber() = default;
    ~UIIconWithNumber() override = default;

    void Load(const char* file, const char* section) override;
    // TrackMouse, the focused child's OnMouseMove, then UIWnd::OnMouseMove's answer.
    int OnMouseMove(int buttons, int point) override;
    // When the icon (its state sprite's width, else xs) plus numberX is narrower than the
    // text, xs = text width - numberX; 0.
    int Trigger(int a, int b, int c) override;
    int Update(int ms) override; // UIWnd::Update
    // The sprite window without its text, then the number right of the icon.
    int Draw() override;

    int32_t m_numberX = 0, m_numberY = 0;
    uint32_t m_numberColor = 0xFF000000u;
};

} // namespace Core
