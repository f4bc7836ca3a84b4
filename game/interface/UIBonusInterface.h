// Interface::UIBonusInterface: the bonus panel "BonusInterface" of the in-level interface. For
// each level Build makes one button (Interface::UIBonusOnLevel) per bonus kind the balance
// offers (threshold WaitPeriod_<kind> above 0; TimeStop not in NoTime mode), at most three in
// table order (further kinds are logged), sorted by threshold and placed on the charge bar where
// the bar reaches their threshold, and slides the panel up 60 pixels over 300 ms. Each update
// fills the bar past the reached buttons and marks the usable ones; a click on a usable button
// posts the kind's use event, which the bonus controller carries out. Clear removes the level's
// buttons, "Bar" and "Board"; the hint (Interface::UIBonusInfo) stays for the whole run.
//
// Layout (data/interface/bonuses.ini): "ActiveBonus" (the buttons' radius), one section per
// kind (animations), "Bar" (a progress bar) and "Board", in screen coordinates of the 1024 design.
// The panel's rectangle comes from main.ini; its hit area starts at x = 331 (plus the side
// offset) and 25 pixels below its top. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Interface {

class UIBonusInfo;
class UIBonusOnLevel;

class UIBonusInterface : public UIWnd {
public:
    static constexpr const char* kBonusFile = "data/interface/bonuses.ini";
    static constexpr int kButtonSlots = 3;
    static constexpr int kSlotWidth = 54;
    static constexpr int kSlideDistance = 60;
    static constexpr int32_t kSlideMs = 300;
    static constexpr int kHitLeft = 331;
    static constexpr int kHitTop = 25;

    UIBonusInterface();
    ~UIBonusInterface() override = default;

    // The hint from "data/interface/bonushints.ini" section "Main", hidden; then the panel moves
    // right by the side offset (once for the whole run).
    void Load(const char* file, const char* section) override;
    int OnMouseMove(int buttons, int point) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override;
    int Draw() override; // the base drawing unless hidden; 0
    bool HitTest(int px, int py) override;
    void SetState(int state) override; // 0 and 1 hide the hint; then the base

    // A level's buttons, bar and board (with the bonus controller only); see the header comment.
    void Build();
    // The level's buttons, "Bar" and "Board" removed; a slide still running is finished.
    void Clear();

    UIBonusInfo* hint = nullptr;
    UIBonusOnLevel* buttons[kButtonSlots] = {};
    Core::cTimer slideTimer;
    int32_t slid = 0; // pixels moved up by the running slide

private:
    int ButtonCount() const;
    void UpdateAvailability();
    void PlaceButtons(UIWnd* bar, int count);
    UIBonusOnLevel* ButtonOf(int kind);
};

// A kind's threshold: the level's WaitPeriod_<kind> (0 without a balance).
int32_t bonusThreshold(int kind);

} // namespace Interface
