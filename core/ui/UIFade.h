// Core::UIFade ("fade"): a black veil whose alpha ramps between two ends over a period and
// which tells its parent (OnCommand) that a ramp ended.
//
// Layout keys: "start" and "fin" (the two ends of the alpha, 0 transparent, 255 black; both
// 0 when read from a file), "period" (ms), "isFreeze" (keep drawing the end alpha after the
// ramp), "isStart" (start a ramp at once), "isFadeIn" (that ramp runs from start to fin, else
// from fin to start). The veil is always as wide as the game screen and stands at x 0 when
// loaded. The parent hears of the end of a ramp in the second Draw after the update in which
// it ended; that Draw answers 1, since the parent may have been replaced by then.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Core {

class UIFade : public UIWnd {
public:
    UIFade(); // state 0, start 255, fin 0, no ramp

    void Load(const char* file, const char* section) override;
    // Start(the current period, a != 0, b != 0); 0.
    int Trigger(int a, int b, int c) override;
    // The ramp's alpha moves; 1 in the update in which it ended (the alpha then exactly its
    // end), else 0. No local time, no children.
    int Update(int ms) override;
    // Hidden: 0. While the ramp runs its alpha (rounded, within 0..255) fills the window in
    // black; after a frozen ramp its end alpha does, when it rounds above 5. Then the report
    // to the parent, when due (1), else 0.
    int Draw() override;

    // A ramp of period ms from start to fin (towardsFin) or from fin to start; a negative
    // period swaps the ends. Period 0 ends at the first update. freeze keeps the end drawn.
    void Start(int32_t period, bool towardsFin, bool freeze);

    int32_t m_start = 255;
    int32_t m_fin = 0;
    bool m_isFreeze = false;
    cTimedValue m_alpha;
    int32_t m_notify = -1; // draws since the ramp ended; -1: no report pending

private:
    void FillVeil(float alpha);
};

// The veil of a full screen: named "Fade", at x = -side offset, y 0, as wide and high as the
// game screen, ramping from black to clear over period ms and keeping its end.
UIFade* uiCreateScreenVeil(int32_t period);

} // namespace Core
