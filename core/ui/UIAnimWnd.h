// Core::UIAnimWnd ("anim"): plays a frame animation of the registry once, then hides itself.
//
// Layout keys: the sprite window's, and "anim", the name of an animation record; an unknown
// name leaves the window without an animation. The animation runs from Restart; at the end of
// its first run (looping or not) the window sets its hidden bit. Only code that clears the
// hidden bit and calls Restart shows it again. Drawn at (x, y) with the window's alpha, scaled
// to xsSpr x ysSpr where they are set; no children, text or outline.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "engine/ui/UIWndSprite.h"

namespace Core {

class UIAnimWnd : public UIWndSprite {
public:
    UIAnimWnd() = default;
    ~UIAnimWnd() override; // the player gives back its record reference

    void Load(const char* file, const char* section) override;
    // The frame timer; when its run ends: restarted when looping, and the window hidden in
    // any case. Then UIWnd::Update's answer.
    int Update(int ms) override;
    int Draw() override;     // the current frame unless hidden; 0
    void Restart() override; // the frame timer from its start; the hidden bit stays

    cAnimationPlayer m_player;
};

} // namespace Core
