// Core::UIWavingWnd ("wavingWnd"): the picture of its state swinging about a pivot in bursts
// (fade-in, fade-out) separated by random pauses.
//
// Layout keys: the sprite window's, "CenterX", "CenterY" (the picture's pivot, which stays at
// the window's x, y), "FadePeriod" (ms of the fade-in and of the fade-out), "PausePeriod"
// (longest pause, ms), "AngleAmplitude" (degrees), "Period" (ms of one swing). Each pause is
// drawn from the game random stream (one log line). Without a picture for its state it keeps
// cycling and draws nothing. No children, text or outline are drawn.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWndSprite.h"

namespace Core {

class UIWavingWnd : public UIWndSprite {
public:
    UIWavingWnd() = default;
    ~UIWavingWnd() override = default;

    // Keys, then the first pause starts; the swing stays stopped.
    void Load(const char* file, const char* section) override;
    // A burst interval that ended starts the next (pause, fade-in, fade-out, pause...); the
    // swing phase; then UIWnd::Update's answer.
    int Update(int ms) override;
    int Draw() override; // the turned picture unless hidden; 0

    int32_t m_centerX = 0, m_centerY = 0;
    cTimedValue m_swing;       // 0 to 2 pi over |Period|, looping; stopped between bursts
    float m_amplitude = 0.0f;  // radians, while swinging
    cTimer m_burst;            // pause and fade-in count up, fade-out counts down
    int32_t m_fadePeriod = 0;
    int32_t m_pausePeriod = 0;
    float m_angleAmplitude = 0.0f; // radians
    int32_t m_period = 0;

private:
    void StartPause();
};

} // namespace Core
