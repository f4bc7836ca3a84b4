// Core::UINewAnimWnd: a node animation played in acts.
#include "core/ui/UINewAnimWnd.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"

#include <cstdio>

namespace Core {

// Moves one clock, m_part.time, through time ranges called acts, or through a single named track.
// Load turns the millisecond keys into seconds and a direction: start 2000 and end 500 give 2.0,
// 0.5 and -1. Update advances the clock and chooses the next act, OnCommand cuts in with act 2,
// and Draw fires the sounds between m_lastTime and the clock. Code that jumps to an act therefore
// sets both times together, so that sounds in the skipped stretch stay silent.
void UINewAnimWnd::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section); // the sprite window's keys
    const char* const f = m_iniFile.c_str();
    const char* const s = m_iniSection.c_str();
    m_part.Load(f, s);
    m_isLoop = iniGetInt(f, s, "isLoop", 1);
    for (int act = 0; act < 3; ++act) {
        char key[24];
        std::snprintf(key, sizeof(key), "act_start%d", act);
        m_actStart[act] = static_cast<float>(iniGetInt(f, s, key, 0)) / 1000.0f;
        std::snprintf(key, sizeof(key), "act_end%d", act);
        m_actEnd[act] = static_cast<float>(iniGetInt(f, s, key, 0)) / 1000.0f;
        m_actDirection[act] = m_actEnd[act] < m_actStart[act] ? -1 : 1;
    }
    m_actPercent = iniGetInt(f, s, "actPercent", 0);
}

// The range test comes first and guards the array reads. One non-zero key is enough, so an act
// from 0 to 1500 ms counts as defined.
bool UINewAnimWnd::IsActDefined(int act) const
{
    return act >= 0 && act < 3 && (m_actStart[act] != 0.0f || m_actEnd[act] != 0.0f);
}

float UINewAnimWnd::GetActStart() const
{
    return IsActDefined(m_act) ? m_actStart[m_act] : 0.0f;
}

float UINewAnimWnd::GetActEnd() const
{
    return IsActDefined(m_act) ? m_actEnd[m_act] : m_part.Duration();
}

int UINewAnimWnd::GetActDirection() const
{
    return IsActDefined(m_act) ? m_actDirection[m_act] : 1;
}

int UINewAnimWnd::Update(int ms)
{
    if (m_stopped)
        return UIWnd::Update(ms);
    m_part.time += static_cast<float>(GetActDirection()) * static_cast<float>(ms) / 1000.0f;
    if (m_singleTrack) {
        const float end = m_part.TrackEnd();
        if (m_part.time >= end) {
            m_stopped = true;
            m_part.time = end;
        }
    } else if (m_part.anim) {
        const float end = GetActEnd();
        // The direction factor lets one test serve both ways: running from 2.0 down to 0.5, a time
        // of 0.48 gives -0.02 * -1 = 0.02, so the act is over.
        if ((m_part.time - end) * static_cast<float>(GetActDirection()) >= 0.0f) {
            // The parent is told while m_act still names the act that has just ended.
            if (m_parent)
                m_parent->OnCommand(this);
            if (m_act == 0) {
                // The number is drawn before act 1 is checked, so each end of act 0 uses up one
                // draw even when act 1 is undefined.
                const bool occasional = Random::getPeriod(0, 100, false) < m_actPercent;
                m_act = occasional && IsActDefined(1) ? 1 : 0;
            } else {
                m_act = 0;
            }
            if (m_isLoop > 0) {
                m_part.StopSounds();
                // GetActStart reads m_act, so the next act must be chosen first.
                m_part.time = m_lastTime = GetActStart();
            } else {
                m_stopped = true;
            }
        }
    }
    return UIWnd::Update(ms);
}

int UINewAnimWnd::Draw()
{
    if (IsHidden())
        return 0;
    if (m_part.anim) {
        // The sound range leaves out its lower bound, so a key at exactly 0 needs -1 here to fire.
        if (m_part.time == 0.0f)
            m_lastTime = -1.0f;
        m_part.UpdateSounds(m_lastTime, m_part.time);
        m_lastTime = m_part.time;
        m_part.Draw(m_part.time, static_cast<float>(m_x + m_part.animX),
                    static_cast<float>(m_y + m_part.animY), 1.0f);
    }
    UIWndSprite::Draw();
    return 0;
}

int UINewAnimWnd::OnCommand(UIWnd* sender)
{
    // A report during act 2 does not restart it, but one in another act also wakes a stopped
    // window.
    if (IsActDefined(2) && m_act != 2) {
        m_stopped = false;
        m_act = 2;
        m_part.StopSounds();
        m_part.time = m_lastTime = m_actStart[2];
    }
    return UIWnd::OnCommand(sender);
}

int UINewAnimWnd::Trigger(int a, int, int)
{
    m_stopped = true;
    if (m_part.anim) {
        m_part.time = m_lastTime = a > 0 ? m_part.Duration() : 0.0f;
        m_part.StopSounds();
    } else {
        m_part.time = 0.0f;
        m_lastTime = -1.0f;
    }
    return 0;
}

void UINewAnimWnd::Restart()
{
    m_stopped = false;
    m_part.time = 0.0f;
    m_lastTime = -1.0f;
    m_part.StopSounds();
}

void UINewAnimWnd::PlayTrackOnce(const char* track)
{
    // TrackStart and TrackEnd refer to the selected track, so the selection comes first.
    m_part.SelectTrack(track);
    m_singleTrack = true;
    m_part.time = m_part.TrackStart();
    m_stopped = false;
}

void UINewAnimWnd::HoldTrackStart(const char* track)
{
    m_part.SelectTrack(track);
    m_singleTrack = true;
    m_part.time = m_part.TrackStart();
    m_stopped = true;
}

} // namespace Core
