// Interface::UIAchievementInterface: the host "AchievementInterface" of the achievement pop-ups.
// ShowAchievement queues a pad (Interface::UIAchPad) with the achievement's text; the head of the
// queue is the pad on screen: it rises from the bottom edge over 500 ms, stays 2000 ms and sinks
// over 500 ms (a click sends it down at once and posts GameEvent::AchPadClicked), then the next pad
// follows. "AchievementGet" sounds whenever a pad becomes the head. The pads are not children: the
// host updates, draws and passes presses to the head itself, and deletes them. While the host is
// hidden (the game view hides it during scripted scenes) the queue waits.
//
// Layout: "data/interface/achievementsInterface.ini", the host's window in "Main", the pad in
// "Achieve" with its children "Message" (the text) and "Pad". Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "engine/ui/UIWnd.h"
#include "game/rules/cObserver.h"

namespace Interface {

class UIAchPad;

class UIAchievementInterface : public UIWnd, public Game::cObserver {
public:
    static constexpr const char* kFile = "data/interface/achievementsInterface.ini";
    static constexpr const char* kPadSection = "Achieve";
    static constexpr const char* kName = "AchievementInterface"; // its name in the interface

    UIAchievementInterface() = default;
    ~UIAchievementInterface() override; // every queued pad

    void Load(const char* file, const char* section) override; // window keys; named
    int OnPress(int code, int point) override; // the head's answer; without one the base
    // Hidden: nothing (0). The head's update; a finished head is deleted, and a new head sounds.
    int Update(int ms) override;
    int Draw() override;                   // hidden: nothing; the base drawing, then the head
    bool HitTest(int px, int py) override; // the head's; false with an empty queue
    void OnEvent(const Game::cEvent& event) override; // nothing

    // A new pad with the text (none for null), rising, at the end of the queue; it sounds when
    // it is the head at once.
    void ShowAchievement(const char16_t* text);

    UIAchPad* Head() { return queue.Count() > 0 ? queue.At(0) : nullptr; }

    gSmallArray<UIAchPad*, 4> queue;
};

// One pop-up pad. States 0 new, 1 rising, 2 staying, 3 sinking, 4 done.
class UIAchPad : public UIWnd {
public:
    enum : int32_t { NEW = 0, RISING = 1, STAYING = 2, SINKING = 3, DONE = 4 };
    static constexpr int32_t kMoveMs = 500;
    static constexpr int32_t kStayMs = 2000;
    static constexpr int kRiseExtra = 11;

    UIAchPad() = default;
    ~UIAchPad() override = default;

    // The window keys, "Message" and "Pad" offset by the pad; then right by the side offset.
    void Load(const char* file, const char* section) override;
    // Left or right button: GameEvent::AchPadClicked (with a level), sinking at once; then the
    // base.
    int OnPress(int code, int point) override;
    // The timer, then the state's step; 1 exactly when the pad is done (a done pad found here
    // goes back to 0 and answers 0).
    int Update(int ms) override;

    void Start(); // rising: state 1, timer 500 ms

    int32_t state = NEW;
    Core::cTimer timer;

private:
    void MoveToY(int y);
};

} // namespace Interface
