// Interface::UIQuestWnd: the quest dialog window of a level, created by the game view, which
// shows it on GameEvent::ShowQuestDialog and gives it input, update and drawing while it is shown
// (the level stands meanwhile).
//
// A dialog is section "dialog<n>" of "data/menu/ingameDialogs.ini" (keys "animationDirectory"
// and "anim"): its node animation plays track by track from track "1". After each track the
// window holds, pulsing the prompt "PressAnyKey", until a release plays the next track; releases
// do nothing during the first 1500 ms of a dialog. After the last track, or at once for a dialog
// without an animation, the window closes and reports itself to its parent ("QuestWnd").
#pragma once

#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"
#include "engine/ui/UIWnd.h"

#include <cstdint>

class N_Animation;

namespace Interface {

class UIQuestWnd : public UIWnd {
public:
    static constexpr const char* kDialogsFile = "data/menu/ingameDialogs.ini";
    static constexpr int kInputLockMs = 1500;
    static constexpr int kPulseMs = 2000;
    static constexpr int kNameBytes = 100;

    UIQuestWnd();           // the seed from the engine clock
    ~UIQuestWnd() override; // the animation deleted

    // The window keys; "PressAnyKey" offset by the window; named "QuestWnd"; moved right by the
    // side offset.
    void Load(const char* file, const char* section) override;
    // After the lock, with a next track: that track plays from its start, the hold ends. Then
    // every child's release. 0.
    int OnRelease(int code, int point) override;
    int OnMouseMove(int buttons, int point) override; // the child under the pointer focused; 0
    // The lock; the track's time, its end holding or closing; the prompt's pulse. Nothing
    // while hidden.
    int Update(int ms) override;
    // The animation at (512 + side offset, 384); while holding, the window and the prompt.
    int Draw() override;

    // Shown with dialog n: an earlier animation deleted, the dialog's animation loaded and
    // started on track "1", the lock started, "ShowQuest" played. Without an animation the
    // window closes at once.
    void ShowDialog(int number);
    // Hidden, the parent told (with this window), the animation deleted.
    void Close();

    bool HasNextTrack() const;

    Core::cTimer inputLock;
    Core::cTimedValue pulse; // phase 0 -> pi over 2000 ms, repeating
    N_Animation* animation = nullptr;
    char animationName[kNameBytes] = {};
    char animationDirectory[kNameBytes] = {};
    int32_t seed = 0;
    float time = 0.0f; // s, in the current track
    uint8_t holding = 0;
};

} // namespace Interface
