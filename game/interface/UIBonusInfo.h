// Interface::UIBonusInfo: the bonus panel's hint over the hovered button, loaded from
// "data/interface/bonushints.ini" section "Main" with the children "Text" and "Frame" (sized to
// the window). A kind's text is key "name" of the kind's section there, looked up in
// "data/translation.ini". It fades in over 500 ms when shown and out when hidden; a hide during
// the fade-in turns back over the time the fade-in has run.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

namespace Interface {

class UIBonusInfo : public UIWnd {
public:
    static constexpr const char* kHintsFile = "data/interface/bonushints.ini";
    static constexpr int32_t kFadeMs = 500;

    UIBonusInfo();
    ~UIBonusInfo() override = default;

    // The window keys, then "Text" and "Frame", both offset by the window.
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;       // 0
    int OnRelease(int code, int point) override;     // 0
    int OnMouseMove(int buttons, int point) override; // 0
    // The fade advances; at its end the alpha is the end value, and a faded-out window hides.
    int Update(int ms) override;
    // Hidden: nothing. The window and its children at the fade's alpha, then the base drawing.
    int Draw() override;

    // Nothing for an empty name or one without a hint text. Otherwise the text, the fade-in,
    // and the window above (x, y): x' = max(5, x - width / 2), y' = y - height - 10; shown.
    void Show(const char* name, int x, int y);
    void Hide();

    int Alpha() const; // 255 while no fade runs, else the current alpha rounded

    Core::cTimedValue alpha;
};

} // namespace Interface
