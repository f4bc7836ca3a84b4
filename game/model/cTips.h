// Game::cTips: the tutorial-tip window of the first levels, owned by the game view by value.
// Scripted by level number, it waits for game events, opens a numbered tip (a text panel from
// "data/tips/tips.ini"), may point its animated arrow at a named map object, and closes when
// the player presses OK, clicks the tip's object, or an event ends it.
//
// The view updates, draws and feeds it itself: the tips are never in a window's child list.
// Tip targets are name ids of map sections (0: no target). Files: cTips.cpp (window, opening,
// closing, arrow), cTips_scripts.cpp (targets, the level scripts). Game-loop thread only.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "core/util/cTimedValue.h"
#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Map {
class cObject;
}

namespace Game {

constexpr int kTipCount = 39;
constexpr int32_t kTipNone = 39; // the current tip when none is open

class cTips : public cObserver, public UIWnd {
public:
    static constexpr const char* kFile = "data/tips/tips.ini";
    static constexpr float kBobAmplitude = 30.0f; // pixels
    static constexpr int32_t kBobPeriod = 2000;   // ms for one sine turn
    static constexpr int32_t kArrowGap = 50;      // pixels between the object and the arrow
    static constexpr int32_t kSwitchDrop = 50;    // "Tips" and "TipsStr" of a must-click tip

    cTips(); // no tip, enabled, the arrow animation "ObjectHint_Arrow", the bob running
    ~cTips() override = default;

    // ---- Tips ----------------------------------------------------------------------------------
    // Closes an open tip first; when enabled: opens the tip, places the arrow at the target,
    // adds the offsets to the arrow position and posts GameEvent::TipShown. A tip without a text
    // (its "Text<n>" name gives none) opens nothing: it counts as shown and the game log names it.
    void ShowTip(int tip, int32_t target, int32_t xOffset, int32_t yOffset);
    // The tip becomes current and shown; its layout built from the file: the children moved to
    // the tip's own place ("Tip<n>" x and y, written for the wide screen), or else right by the
    // side offset ([Main] places them on a 1024 screen).
    using UIWnd::Load;
    void Load(int tip);
    // With a tip open: disabled when the "Tips" switch is ticked; the children go; no tip; the
    // arrow hidden and its angle reset; with post, GameEvent::TipClosed (param0 the tip, param1 1
    // when the tips are now off).
    void Close(bool post = true);
    // Level 2, tip 9 not shown, "Ladder1" reachable and payable: tip 9 opens at it.
    void CheckLadderTip();
    int32_t GetTargetNameId() const; // the current tip's target; 0 without one
    // Brought into 0..360 by one turn, kept in radians; mirrored outside 46..224 degrees.
    void SetArrowAngle(int degrees);
    bool IsTipShown() const { return currentTip != kTipNone; }
    bool IsMustClickShown() const { return IsTipShown() && mustClick; }

    // ---- Observer part -------------------------------------------------------------------------
    void OnEvent(const cEvent& event) override; // nothing while disabled

    // ---- UIWnd operations ----------------------------------------------------------------------
    // Button 1 or 2 on "Back": the panel's. Otherwise a tip that is not must-click (or has no
    // target) closes and takes the press; a must-click tip closes when its object is under the
    // press, which it leaves to the view.
    int OnPress(int code, int point) override;
    int OnMouseMove(int buttons, int point) override; // to the child under the pointer
    int OnCommand(UIWnd* sender) override;            // "OK" closes the tip
    int Update(int ms) override;
    int Draw() override; // the arrow, then the children

    // ---- Data, in order ------------------------------------------------------------------------
    Core::cTimedValue arrowBob; // the sine's phase, 0..2 pi
    bool mustClick = false;
    int32_t currentTip = kTipNone;
    uint8_t shown[kTipCount] = {};
    int32_t level = 0; // the level whose script runs; 0 none
    bool arrowShown = false;
    int32_t arrowX = 0; // map point
    int32_t arrowY = 0;
    float arrowAngle = 0.0f; // radians
    bool arrowMirror = false;
    Core::cAnimationPlayer arrowAnim;
    bool enabled = true;
    int32_t targetNameId = 0; // the open tip's target (the event's for tip 32); 0 none

private:
    void PlaceArrowAt(int32_t nameId);
    void RemoveTipChildren();
    bool RunLevelScript(const cEvent& event);
};

// The target name id of a tip (0 for none and outside 0..38).
int32_t tipTargetNameId(int tip);
// The map object whose section name has the id; null for 0 or without a map.
Map::cObject* tipFindObject(int32_t nameId);

} // namespace Game
