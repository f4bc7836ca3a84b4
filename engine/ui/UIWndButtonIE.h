// UIWndButtonIE: a button drawn from three pieces: a left piece, the state sprite repeated
// across the middle and a right piece. Sprite slots 4-7 hold the left pieces of the states
// ignore, normal, active, press; slots 8-11 the right pieces.
#pragma once

#include "engine/ui/UIWndButtonPrompt.h"

constexpr int UI_SPRITE_LEFT = 4;  // left pieces: slots 4-7
constexpr int UI_SPRITE_RIGHT = 8; // right pieces: slots 8-11

class UIWndButtonIE : public UIWndButtonPrompt {
public:
    // The button keys (LoadFromIni), then the side pieces leftignore ... rightpress. Reload
    // does not read the pieces again.
    void Load(const char* file, const char* section) override;
    // Pieces, middle, text, outline, prompt; no effect transform, no children.
    int Draw() override;
    const char* GetTypeName() override; // "ieButton"

protected:
    void LoadSidePieces(const char* file, const char* section);
    void DrawPieces(); // left, middle and right pieces of the current state
};
