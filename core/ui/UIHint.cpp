// Core::UIHint: a tooltip fading in after a delay and out on request.
#include "core/ui/UIHint.h"

#include "engine/config/iniApi.h"

#include <cmath>

namespace Core {

void UIHint::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    // The full length is kept apart from the timer, since Hide may give m_fade a shorter period
    // and later fades need the whole one again.
    m_fadeLength = iniGetInt(file, section, "period", 0);
    m_fade.SetPeriod(m_fadeLength);
    m_delay.SetPeriod(iniGetInt(file, section, "timeout", 0));
    SetName("Hint");
}

void UIHint::Show(const char16_t* text)
{
    // A call in any other phase is ignored, text included: a repeated Show neither restarts the
    // delay nor changes a hint that is still fading out.
    if (m_phase != HINT_HIDDEN)
        return;
    UIWnd::SetText(text);
    m_delay.Restart();
    m_phase = HINT_FADING_IN;
}

void UIHint::Hide()
{
    if (m_phase == HINT_SHOWN) {
        m_fade.SetPeriod(m_fadeLength);
    } else if (m_phase == HINT_FADING_IN) {
        m_delay.Stop();
        // Called 120 ms into a fade of 300, the fade-out gets 180 ms.
        m_fade.SetPeriod(m_fadeLength - m_fade.value);
    }
    m_fade.Restart();
    m_phase = HINT_FADING_OUT;
}

int UIHint::Update(int ms)
{
    bool shownNow = false;
    if (m_phase == HINT_FADING_IN) {
        // The delay is asked first; in the tick it ends the fade is only started, and it advances
        // from the next Update on.
        if (m_delay.Update(ms)) {
            m_fade.SetPeriod(m_fadeLength);
            m_fade.Restart();
        } else if (m_fade.Update(ms)) {
            m_phase = HINT_SHOWN;
            // The phase has just left the fade-in, so without this flag neither branch below would
            // set the final alpha of 255.
            shownNow = true;
        }
    } else if (m_phase == HINT_FADING_OUT) {
        if (m_fade.Update(ms))
            m_phase = HINT_HIDDEN;
    }
    const float progress = m_fade.GetProgress();
    if (shownNow)
        SetAlpha(255);
    else if (m_phase == HINT_FADING_IN)
        SetAlpha(static_cast<int>(std::lround(progress * 255.0f)));
    else if (m_phase == HINT_FADING_OUT)
        SetAlpha(static_cast<int>(std::lround((1.0f - progress) * 255.0f)));
    return UIWnd::Update(ms);
}

int UIHint::Draw()
{
    if (m_phase == HINT_HIDDEN)
        return 0;
    UITextStatic::Draw();
    return 0;
}

} // namespace Core
