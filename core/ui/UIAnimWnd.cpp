// Core::UIAnimWnd: one run of a registry animation.
#include "core/ui/UIAnimWnd.h"

#include "core/anim/cAnimationManager.h"
#include "engine/base/gString.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"

namespace Core {

// Copies a named registry record into its own player, then steps that player's timer in Update and
// draws its sprite in Draw. Only Draw tests the hidden bit; Update moves the timer whether the
// window is hidden or not.
UIAnimWnd::~UIAnimWnd()
{
    m_player.Release();
}

void UIAnimWnd::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    const gString name(iniGetString(file, section, "anim", ""));
    if (cAnimationPlayer* record = gAnimationManager.Get(name))
        m_player.Assign(*record);
}

int UIAnimWnd::Update(int ms)
{
    if (m_player.timer.Update(ms)) {
        if (m_player.flags & ANIM_LOOP)
            m_player.timer.Restart();
        SetHidden(true);
    }
    return UIWnd::Update(ms);
}

int UIAnimWnd::Draw()
{
    if (IsHidden())
        return 0;
    CBaseSprite* const sprite = m_player.sprite;
    if ((m_sprW || m_sprH) && !sprite)
        return 0; // no size to scale from
    // An axis with no size set keeps scale 1 and does not read the sprite, which may be null here.
    // A 64 wide sprite with m_sprW 32 gives 0.5.
    const float scaleX = m_sprW ? float(m_sprW) / float(sprite->GetWidth()) : 1.0f;
    const float scaleY = m_sprH ? float(m_sprH) / float(sprite->GetHeight()) : 1.0f;
    m_player.DrawScaledAlpha(gPoint{m_x, m_y}, static_cast<int32_t>(m_color >> 24), scaleX,
                             scaleY);
    return 0;
}

void UIAnimWnd::Restart()
{
    m_player.timer.Restart();
}

} // namespace Core
