// Menu::UICollectionButton: one item of the collection on the level map. The level buttons'
// protocol at a constant scale of 1.0; reports itself ("CollectionItem") on release.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

namespace Menu {

class UICollectionButton : public UIWnd {
public:
    UICollectionButton();

    int Trigger(int selected, int mode, int c) override; // mode 0 select, 1 lock, 2 open
    bool HitTest(int x, int y) override;
    void SetState(int state) override;
    int OnMouseMove(int buttons, int point) override;
    int OnPress(int code, int point) override;
    int OnRelease(int code, int point) override;
    void OnFocusChanged() override;
    int Update(int ms) override;
    int Draw() override;

    // ---- New virtual operations ----------------------------------------------------------------
    // The layout, its child "Button<number>" as the Button child, named "CollectionItem", the
    // radius of the file's "Main".
    virtual void Build(const char* file, const char* section, int number);

    void AnimateScale(int newState, bool keepTime); // always towards 1.0
    bool IsLocked() const { return IsHidden(); }

    int scaleState = 0;
    Core::cTimedValue scale{1.0f};
    int item = 0;
    UIWnd* button = nullptr;
    int radiusSq = 0;
    UIWnd* highlight = nullptr;
    int buttonIndex = 0;
};

} // namespace Menu
