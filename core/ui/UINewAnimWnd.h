// Core::UINewAnimWnd ("newAnim"): plays a node animation in acts. Act 0 (idle) loops; after each
// idle run act 1 (occasional) follows when a game-stream draw of 0..100 is below actPercent; act
// 2 (reaction) plays when something reports to the window (OnCommand). Each act runs from its
// start to its end ("act_start<n>", "act_end<n>", ms), backwards when the end lies before the
// start; an act whose keys are both 0 runs the whole animation forwards. Every act end is
// reported to the parent. Without isLoop the window stops after its first act.
// PlayTrackOnce plays one named track and stops at its end; HoldTrackStart shows one held at
// its start.
//
// Draws the animation at (x + animX, y + animY), firing its sound keys, then its sprite part.
#pragma once

#include "core/ui/uiNewAnimPart.h"
#include "engine/ui/UIWndSprite.h"

namespace Core {

class UINewAnimWnd : public UIWndSprite {
public:
    UINewAnimWnd() = default;

    // The sprite window's keys, the animation part, "isLoop" (1), the act keys of acts 0, 1, 2
    // (start, then end of each), "actPercent".
    void Load(const char* file, const char* section) override;
    // Stops: with an animation at its duration (a > 0) or at 0, its sounds stopped; 0.
    int Trigger(int a, int b, int c) override;
    // Act 2, when defined and not playing, from its start; then UIWnd::OnCommand (the parent).
    int OnCommand(UIWnd* sender) override;
    int Update(int ms) override;
    // Hidden: nothing. The animation's sound keys in (last time, time] (from -1 at time 0) and
    // the animation at (x + animX, y + animY); then the sprite part. 0.
    int Draw() override;
    void Restart() override; // running again from time 0, sounds stopped

    // The track selected, run from its start until its end, then stopped.
    void PlayTrackOnce(const char* track);
    // The track selected, the animation placed at its start and paused there.
    void HoldTrackStart(const char* track);
    // The current act's start, end (seconds) and direction (+1, -1) when it is defined; else 0,
    // the animation's duration and +1.
    float GetActStart() const;
    float GetActEnd() const;
    int GetActDirection() const;

    N_Animation* GetAnimation() const { return m_part.anim; }
    float GetTime() const { return m_part.time; }
    int GetAct() const { return m_act; }
    bool IsStopped() const { return m_stopped; }

private:
    bool IsActDefined(int act) const;

    sUINewAnimPart m_part;
    float m_lastTime = -1.0f; // sound keys fired up to here; -1 none
    bool m_singleTrack = false;
    int m_isLoop = 1;
    bool m_stopped = false;
    int m_act = 0;
    float m_actStart[3] = {};
    float m_actEnd[3] = {};
    int m_actDirection[3] = {1, 1, 1};
    int m_actPercent = 0;
};

} // namespace Core
