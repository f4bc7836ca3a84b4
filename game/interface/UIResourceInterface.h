// Interface::UIResourceInterface: the panel "ResourceInterface" of the in-level interface, the
// four resource counters (Interface::UIResourceValue, named by the resource names) in the row
// of its "ResourcesBox" (a "box" layout that only arranges them; the panel owns, updates and
// draws them). Food, Ore and Gold show from the first Refresh on; the Worker's counter follows
// the store but stays hidden.
//
// It is a child observer of the interface root and hears what the root hears: 1 (fill, caps,
// hover on), 14 (hover off), 197 (hints hidden), 27, 30, 31, 78 (refill), 77 (production pulse),
// 79 (amount pulse), 81 (picture bounce), 83 (refill), 95 (caps). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Interface {

class UIResourceValue;

class UIResourceInterface : public UIWnd, public Game::cObserver {
public:
    enum : int32_t { FADE_NONE = 0, FADE_WAITING = 1, FADE_IN = 2, FADE_DONE = 3 };
    static constexpr int32_t kFadeWaitMs = 300;
    static constexpr int32_t kFadeInMs = 500;

    using UIWnd::AddChild;

    // The child "ResourcesBox", then one counter per kind from file (text "0", hidden, listed in
    // the box); none of them offset by the panel. The panel and its children then move right by
    // the side offset, and the box arranges its row.
    void Load(const char* file, const char* section) override;
    // The fade's steps (300 ms at alpha 0, then 500 ms up); then the window's update.
    int Update(int ms) override;
    int Draw() override; // nothing when hidden
    // While active: the hint of the counter under the point shows the resource's name and every
    // other counter's hides; then the child under the point is tracked and gets the move.
    int OnMouseMove(int buttons, int point) override;
    void OnEvent(const Game::cEvent& event) override;

    // Called for each level: alpha 0, 300 ms wait, then the fade-in.
    void StartFadeIn();
    // With a level's store: each counter's value and text take the amount, Food, Ore and Gold
    // their production text and show; then the box arranges. Nothing without a store.
    void Refresh();

    UIResourceValue* Counter(int kind); // null outside 0..3 or when missing

    bool active = false; // hover hints allowed
    int32_t fadeState = FADE_NONE;
    Core::cTimer fadeTimer;

private:
    void HideHints();
    void SetCaps(); // each counter's cap from the level's balance and the store's extra capacity

    UIResourceValue* m_counters[kResourceKinds] = {};
};

} // namespace Interface
