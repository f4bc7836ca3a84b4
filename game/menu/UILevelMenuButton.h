// Menu::UILevelMenuButton: one slot of the level map. Shows the slot's number, its best stars,
// a highlight and glows when selected and a locked look; grows under the pointer (0.83 idle,
// 1.0 hovered, 0.92 pressed) and reports itself ("LevelButton") to its parent on release. It
// answers only inside its circle; locked (the hidden flag) it is drawn but takes no input.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

class UILevelMenuButton : public UIWnd {
public:
    UILevelMenuButton();

    // The layout, "Level", the stars of the star count, "Glow1", "Glow2", "Highlight" (hidden)
    // and "Button"; named "LevelButton"; the radius of the file's "Main".
    void Load(const char* file, const char* section) override;
    void SetLevel(int slotLabel, int slotLevel); // "Level" shows labels up to 45
    int Trigger(int selected, int mode, int c) override; // mode 0 select, 1 lock, 2 open
    bool HitTest(int x, int y) override;
    void SetState(int state) override;
    int OnMouseMove(int buttons, int point) override;
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override;
    void OnFocusChanged() override;
    int Update(int ms) override;
    int Draw() override;

    void AnimateScale(int newState, bool keepTime);
    bool IsLocked() const { return IsHidden(); }

    int scaleState = 0;
    Core::cTimedValue scale;
    int level = 0;
    int label = 0;
    UIWnd* button = nullptr;
    int radiusSq = 0;
    UIWnd* highlight = nullptr;
    int starCount = 0;
    int buttonIndex = 0;
};

} // namespace Menu
