// Core::UINewAnimScroll ("newAnimScroll"): the scroll bar that goes with a scroll window: a
// dragged bar (UIProgress2) whose thumb is a widget of its own, and whose value is animated in
// from 0 over 300 ms once its appear delay has passed.
//
// Layout keys: the bar's ("vertical", items "0" and "1"), "2" (the section of the thumb,
// made through the layout loader with its own type, placed as child 2) and
// "beforeAppearPeriod" (ms before the value animates in; below 1 it animates at once). Input
// is ignored until the value is in. The type name is "switch", as the bar's.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UIProgress2.h"

namespace Core {

enum : int32_t { NEWSCROLL_WAITING = 0, NEWSCROLL_APPEARING = 1, NEWSCROLL_SHOWN = 2 };

class UINewAnimScroll : public UIProgress2 {
public:
    UINewAnimScroll() = default;
    ~UINewAnimScroll() override = default;

    // The bar's keys, then its items, then the thumb in place of item 2.
    void Load(const char* file, const char* section) override;
    // The button keys; on a reload the thumb is made again; the appear phase from
    // "beforeAppearPeriod".
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    int OnPress(int code, int point) override;   // not yet shown: 0; the thumb first, then the bar
    int OnRelease(int code, int point) override; // the same
    void OnFocusChanged() override;              // the prompt's, then the thumb's
    int Update(int ms) override;                 // hidden: 0; the value animation, thumb, bar
    // Waiting: nothing; otherwise the bar without its thumb item, then the thumb; 0.
    int Draw() override;
    void Restart() override; // animates the value in again, shown
    // Clamped to 0..1; the thumb is placed for it.
    void SetValue(float value) override;
    void SetState(int state) override; // and the thumb's

    UIWnd* Thumb(); // child 2, or null

    int32_t m_phase = NEWSCROLL_SHOWN;
    cTimer m_appear;
    int32_t m_beforeAppearPeriod = 0;
    float m_target = 0.0f;

private:
    void PlaceThumb(const char* file, const char* section);
    void StartAppearing(); // phase 1 for 300 ms
};

} // namespace Core
