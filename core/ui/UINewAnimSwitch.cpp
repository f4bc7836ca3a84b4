// Core::UINewAnimSwitch: a button whose looks are play tracks of a node animation.
#include "core/ui/UINewAnimSwitch.h"

#include "engine/app/appClock.h"
#include "engine/config/iniApi.h"
#include "engine/ui/uiKeys.h"

#include <cmath>
#include <cstdio>

namespace Core {

namespace {

// Runs a button as a state machine of looks, where a look is a named stretch of the animation's
// timeline. Input, focus changes and triggers pick a look through PlayLook, which sets m_start,
// m_end and m_speed; Update moves m_part.time between them and chains to the next look at the end,
// and Draw shows that time. The base class's m_state says what the button is, m_look what it
// shows, and both are tested before input is taken. The name table below is indexed by the
// UI_LOOK_ values, so the two must keep the same order.
const char* const kUILookNames[] = {"",      "appear",      "normal", "press_begin",
                                    "press", "press_end",   "hover_begin", "hover",
                                    "hover_end", "disappear", "ignore"};
constexpr float kUIFadeOutPeriod = 0.2f; // "disappear" without its track, seconds
constexpr float kUIShortestSteady = 0.025f;

bool uiIsSteadyLook(int look)
{
    return look == UI_LOOK_NORMAL || look == UI_LOOK_PRESS || look == UI_LOOK_HOVER ||
           look == UI_LOOK_IGNORE;
}

// Looks that take no input.
bool uiIsDeafLook(int look)
{
    return look == UI_LOOK_WAIT || look == UI_LOOK_APPEAR || look == UI_LOOK_DISAPPEAR ||
           look == UI_LOOK_IGNORE;
}

} // namespace

UINewAnimSwitch::UINewAnimSwitch() : m_variation(static_cast<int>(appGetTime())) {}

// Reads the switch state at the moment of the call, so a new state must be set before PlayLook is
// called. With statesCount 3 and switch state 1, "normal" becomes "2_normal".
void UINewAnimSwitch::LookTrack(int look, char* out, int size) const
{
    const char* name = look >= 0 && look <= UI_LOOK_IGNORE ? kUILookNames[look] : "";
    if (m_statesCount > 1)
        std::snprintf(out, static_cast<size_t>(size), "%d_%s", GetSwitchState() + 1, name);
    else
        std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

// Borrows m_part.time as the wait's clock, counting from 0 to m_beforeAppear. Callers test for
// UI_LOOK_WAIT first, so a wait already running keeps its elapsed time.
void UINewAnimSwitch::Wait()
{
    m_look = UI_LOOK_WAIT;
    m_part.time = m_start = 0.0f;
    m_end = m_beforeAppear;
    m_speed = 1;
    m_fadeOut = false;
}

// Asking for the look already shown does nothing, so a running track is not restarted. The speed
// argument counts for the fallback track alone: 1 plays it forwards, -1 from its end to its start,
// 0 holds its end.
void UINewAnimSwitch::PlayLook(int speed, int look, int fallback)
{
    if (look == m_look)
        return;
    m_look = look;
    m_fadeOut = false;
    if (look == UI_LOOK_WAIT) {
        m_part.time = m_start = 0.0f;
        m_end = m_beforeAppear;
        m_speed = 1;
        return;
    }
    char track[32];
    LookTrack(look, track, sizeof(track));
    if (m_part.HasTrack(track)) {
        m_part.SelectTrack(track);
        m_part.Instantiate(&m_variation);
        m_part.time = m_start = m_part.TrackStart();
        m_end = m_part.TrackEnd();
        // A look's own track takes its direction from its bounds: one from 0.8 to 0.3 s runs
        // backwards.
        m_speed = m_end > m_start ? 1 : -1;
    } else if (look == UI_LOOK_DISAPPEAR) {
        m_part.time = m_start = 0.0f;
        m_end = kUIFadeOutPeriod;
        m_speed = 1;
        m_fadeOut = true;
        return;
    } else {
        LookTrack(fallback, track, sizeof(track));
        if (!m_part.HasTrack(track)) {
            // With neither track, time stays where it was, but m_look has already changed, so
            // input tests see the new look.
            m_speed = 0;
            return;
        }
        m_part.SelectTrack(track);
        m_part.Instantiate(&m_variation);
        m_speed = speed;
        if (speed > 0) {
            m_part.time = m_start = m_part.TrackStart();
            m_end = m_part.TrackEnd();
        } else if (speed < 0) {
            m_part.time = m_start = m_part.TrackEnd();
            m_end = m_part.TrackStart();
        } else {
            m_part.time = m_part.TrackEnd();
        }
    }
    m_stateAtLastLook = GetSwitchState();
    // A steady look shorter than 0.025 s, such as a single pose, is held still; otherwise Update
    // would restart it and make new instances at almost every call.
    if (uiIsSteadyLook(m_look) && std::fabs(m_end - m_start) < kUIShortestSteady)
        m_speed = 0;
}

void UINewAnimSwitch::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWndSprite::LoadFromIni(file, section, reload);
    const char* const f = m_iniFile.c_str();
    const char* const s = m_iniSection.c_str();
    m_part.Load(f, s);
    m_statesCount = iniGetInt(f, s, "statesCount", 0);
    m_beforeAppear = static_cast<float>(iniGetInt(f, s, "beforeAppearPeriod", 0)) / 1000.0f;
    // The switch state and statesCount must be set before PlayLook below, because both go into the
    // track names.
    SetSwitchState(0);
    m_stateAtLastLook = 0;
    if (m_state == UI_STATE_IGNORE)
        PlayLook(1, UI_LOOK_IGNORE, UI_LOOK_IGNORE);
    else if (m_beforeAppear > 0.0f) {
        if (m_look != UI_LOOK_WAIT)
            Wait();
    } else {
        PlayLook(1, UI_LOOK_APPEAR, UI_LOOK_NORMAL);
    }
}

int UINewAnimSwitch::Update(int ms)
{
    if (IsHidden())
        return 0;
    if (m_speed != 0) {
        m_part.time += static_cast<float>(ms) / 1000.0f * static_cast<float>(m_speed);
        // Multiplying by m_speed makes one test serve both directions: playing backwards to 0.20,
        // a time of 0.19 gives -0.01 * -1 = 0.01, so the look has ended.
        if ((m_part.time - m_end) * static_cast<float>(m_speed) >= 0.0f) {
            switch (m_look) {
            case UI_LOOK_WAIT:
                // The state is read again because it may have changed during the wait.
                if (m_state == UI_STATE_IGNORE)
                    PlayLook(1, UI_LOOK_IGNORE, UI_LOOK_IGNORE);
                else
                    PlayLook(1, UI_LOOK_APPEAR, UI_LOOK_NORMAL);
                break;
            case UI_LOOK_APPEAR:
            case UI_LOOK_HOVER_END: PlayLook(1, UI_LOOK_NORMAL, UI_LOOK_NORMAL); break;
            // Speed 0 matters when "press" has no track: the button then holds the end of
            // "press_begin" while it stays down. "hover" does the same with "hover_begin".
            case UI_LOOK_PRESS_BEGIN: PlayLook(0, UI_LOOK_PRESS, UI_LOOK_PRESS_BEGIN); break;
            case UI_LOOK_PRESS_END:
            case UI_LOOK_HOVER_BEGIN: PlayLook(0, UI_LOOK_HOVER, UI_LOOK_HOVER_BEGIN); break;
            case UI_LOOK_DISAPPEAR: SetHidden(true); break;
            default: // the steady looks loop with fresh variations
                m_part.time = m_start;
                m_part.ResetInstances();
                m_part.Instantiate(&m_variation);
                break;
            }
        }
    }
    return UIWnd::Update(ms);
}

int UINewAnimSwitch::Draw()
{
    if (IsHidden() || m_look == UI_LOOK_WAIT)
        return 0;
    const float x = static_cast<float>(m_part.animX), y = static_cast<float>(m_part.animY);
    if (m_look == UI_LOOK_DISAPPEAR && m_fadeOut) {
        // Here time runs from 0 to 0.2 s and gives the faded share: at 0.05 s p is 0.25, so the
        // animation draws at 0.75 and the sprite at alpha 191.
        float p = m_end > 0.0f ? m_part.time / m_end : 1.0f;
        p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
        m_part.Draw(m_part.time, x, y, 1.0f - p);
        SetAlpha(static_cast<int>((1.0f - p) * 255.0f));
        UIWndSprite::Draw();
        SetAlpha(255);
        return 0;
    }
    m_part.Draw(m_part.time, x, y, 1.0f);
    UIWndSprite::Draw();
    return 0;
}

int UINewAnimSwitch::MoveBy(int dx, int dy)
{
    m_part.animX += dx;
    m_part.animY += dy;
    return UIWnd::MoveBy(dx, dy);
}

int UINewAnimSwitch::OnPress(int code, int point)
{
    if (IsHidden() || uiIsDeafLook(m_look))
        return 0;
    // Enter needs no pointer position, while the left button must be inside the window. Either way
    // the button must already be active.
    if (m_state != UI_STATE_ACTIVE ||
        !(code == UI_KEY_ENTER || (code == UI_MOUSE_LEFT && Inside(point))))
        return 0;
    m_state = UI_STATE_PRESS;
    PlayStateSound(UI_STATE_ACTIVE, UI_STATE_PRESS);
    if (m_look != UI_LOOK_PRESS_BEGIN && m_look != UI_LOOK_PRESS)
        PlayLook(1, UI_LOOK_PRESS_BEGIN, UI_LOOK_PRESS_BEGIN);
    return 1;
}

int UINewAnimSwitch::OnRelease(int code, int point)
{
    if (IsHidden() || uiIsDeafLook(m_look))
        return 0;
    if (m_state != UI_STATE_PRESS ||
        !(code == UI_KEY_ENTER || (code == UI_MOUSE_LEFT && Inside(point))))
        return 0;
    m_state = UI_STATE_ACTIVE;
    PlayStateSound(UI_STATE_PRESS, UI_STATE_ACTIVE);
    if (m_look != UI_LOOK_HOVER && m_look != UI_LOOK_PRESS_END) {
        // The state advances before PlayLook, so the track played belongs to the new state. With 3
        // states, 2 goes to 3 and wraps to 0; with statesCount 0 or 1 it stays at 0.
        const int next = GetSwitchState() + 1;
        SetSwitchState(next >= m_statesCount ? 0 : next);
        PlayLook(-1, UI_LOOK_PRESS_END, UI_LOOK_PRESS_BEGIN);
    }
    // Called last, so a handler already sees the active state and the new switch state.
    return OnCommand(this);
}

void UINewAnimSwitch::OnFocusChanged()
{
    if (uiIsDeafLook(m_look))
        return;
    // Catches a switch state set from outside through SetSwitchState. PlayLook records the state
    // when it finds a track, so a click that has played its own look does not trigger this again.
    if (GetSwitchState() != m_stateAtLastLook) {
        PlayLook(-1, UI_LOOK_PRESS_END, UI_LOOK_PRESS_BEGIN);
        return;
    }
    if (m_state == UI_STATE_ACTIVE && m_look != UI_LOOK_HOVER && m_look != UI_LOOK_HOVER_BEGIN)
        PlayLook(1, UI_LOOK_HOVER_BEGIN, UI_LOOK_HOVER_BEGIN);
    else if (m_state == UI_STATE_NORMAL && m_look != UI_LOOK_NORMAL &&
             m_look != UI_LOOK_HOVER_END)
        PlayLook(-1, UI_LOOK_HOVER_END, UI_LOOK_HOVER_BEGIN);
}

int UINewAnimSwitch::Trigger(int kind, int, int)
{
    switch (kind) {
    case 0:
        SetHidden(false);
        if (m_look != UI_LOOK_WAIT)
            Wait();
        break;
    case 1:
        SetHidden(false);
        PlayLook(1, UI_LOOK_APPEAR, UI_LOOK_NORMAL);
        break;
    case 2: PlayLook(1, UI_LOOK_DISAPPEAR, UI_LOOK_DISAPPEAR); break;
    case 4: PlayLook(1, UI_LOOK_IGNORE, UI_LOOK_IGNORE); break;
    case 5: PlayLook(1, UI_LOOK_NORMAL, UI_LOOK_NORMAL); break;
    default: break;
    }
    return 0;
}

void UINewAnimSwitch::Restart()
{
    // Recorded here because Wait does not do it, and PlayLook skips it when it returns early.
    m_stateAtLastLook = GetSwitchState();
    if (m_beforeAppear > 0.0f) {
        SetHidden(false);
        if (m_look != UI_LOOK_WAIT)
            Wait();
    } else {
        PlayLook(1, UI_LOOK_APPEAR, UI_LOOK_NORMAL);
        SetHidden(false);
    }
}

} // namespace Core
