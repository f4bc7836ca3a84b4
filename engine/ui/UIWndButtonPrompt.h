// UIWndButtonPrompt: a sprite button with an optional prompt window (owned, not a child) shown
// while the button is active or pressed. Nothing in the engine makes a prompt; a derived class
// may set one.
#pragma once

#include "engine/ui/UIWndSprite.h"

class UIWndButtonPrompt : public UIWndSprite {
public:
    ~UIWndButtonPrompt() override; // deletes the prompt

    // Sprite keys, then `prompt`: empty deletes the prompt, a value keeps it.
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    void OnFocusChanged() override;     // the prompt shows while active or pressed
    int Draw() override;                // the prompt first, then as UIWndSprite
    const char* GetTypeName() override; // "button text"

    UIWnd* m_prompt = nullptr;
};
