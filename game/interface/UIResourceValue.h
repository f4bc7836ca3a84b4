// Interface::UIResourceValue ("resourceValue"): one resource counter of the in-level interface:
// a picture, the amount and, for Food, Ore and Gold, the production figure "(+N)", with a hint
// (its first child, a Core::UIHint loaded from the section "Hint" of the counter's file).
//
// Layout keys: the sprite window's, "numberX", "numberY" (the amount's offset from the left edge
// and the vertical centre; the amount is anchored by xalign/yalign), "imageX", "imageY" (the
// picture's offset from the centre). The picture is the first state sprite loaded.
//
// Animations: Restart pulses the amount 1.0 -> 2.0 -> 1.0 over 500 ms, tinted green below the
// cap and red at it; Bounce scales the picture 1.0 -> 1.5 -> 1.0 three times with 25 ms pauses;
// PulseProduction scales the production text 0.75 -> 2.0 -> 0.75, tinted green.
#pragma once

#include "core/util/cCurveTimer.h"
#include "core/util/cPeriodicTimer.h"
#include "engine/base/gFixedString.h"
#include "engine/ui/UIWndSprite.h"

#include <cstdint>

namespace Core {
class UIHint;
}

namespace Interface {

class UIResourceValue : public UIWndSprite {
public:
    static constexpr int32_t kDefaultCap = 20;
    static constexpr uint32_t kBelowCapColor = 0x000F9202u; // rgb, the alpha is the window's
    static constexpr uint32_t kAtCapColor = 0x00FF4040u;

    UIResourceValue();
    ~UIResourceValue() override = default;

    // The sprite window's keys, the four offsets, then the child "Hint" offset by the counter.
    void Load(const char* file, const char* section) override;
    // The pulses and the bounce advance (none repeats); then the window's update.
    int Update(int ms) override;
    // Hidden: nothing. Picture, amount, production text, then the hint. 0.
    int Draw() override;
    // The amount's pulse starts.
    void Restart() override;

    // ---- Operations of the panel ---------------------------------------------------------------
    void Bounce();          // the picture's bounce starts
    void PulseProduction(); // the production text's pulse starts
    void SetProduction(int32_t production); // "(+N)"
    Core::UIHint* Hint();   // the first child when it is a hint
    void ShowHint(const char16_t* text); // only while the hint is idle
    void HideHint(); // only while it shows or fades in

    bool IsPulsing() const { return !numberPulse.timer.IsStopped(); }

    int32_t numberX = 0, numberY = 0;
    int32_t imageX = 0, imageY = 0;
    Core::cPeriodicTimer imageBounce;
    Core::cCurveTimer numberPulse;
    Core::cCurveTimer productionPulse;
    gFixedString<8> productionText; // empty for the Worker
    int32_t value = 0;
    int32_t cap = kDefaultCap;

private:
    void DrawPicture();
    void DrawNumbers();
};

} // namespace Interface
