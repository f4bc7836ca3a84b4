// Core::UIAnimWnd: one run of a registry animation.
#include "core/ui/UIAnimWnd.h"

#include "core/anim/cAnimationManager.h"
#include "engine/base/gString.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>
#include <cstdlib>

namespace Core {

namespace {

// The player's time for the sprite draw: reverse runs count down from the end; a stopped run
// shows its last moment when it keeps its end, else its first.
int32_t AnimWndPlayerTime(const cAnimationPlayer& player)
{
    const cTimer& timer = player.timer;
    if (player.flags & ANIM_REVERSE) {
        if (timer.IsStopped())
            return 0;
        const int32_t t = timer.period - timer.value;
        return t == timer.period ? timer.period - 1 : t;
    }
    if (timer.IsStopped())
        return (timer.flags & TIMER_KEEP_END) ? timer.period - 1 : 0;
    return timer.value;
}

// The current frame at the integer point, scaled, with the alpha in all four channels.
void AnimWndDrawScaledAlpha(const cAnimationPlayer& player, int px, int py, int32_t alpha,
                            float scaleX, float scaleY)
{
    CBaseSprite* const sprite = player.sprite;
    if (!sprite)
        return;
    const int width = sprite->GetWidth(), height = sprite->GetHeight();
    int w = static_cast<int>(std::nearbyint(static_cast<float>(width) * scaleX));
    int h = static_cast<int>(std::nearbyint(static_cast<float>(height) * scaleY));
    if (player.flags & ANIM_FLIP_X)
        w = -w;
    if (player.flags & ANIM_FLIP_Y)
        h = -h;
    if (player.flags & ANIM_CENTRED) {
        px -= std::abs(w / 2);
        py -= std::abs(h / 2);
    }
    const uint32_t a = static_cast<uint32_t>(alpha > 255 ? 255 : (alpha < 0 ? 0 : alpha));
    const uint32_t colour = a << 24 | a << 16 | a << 8 | a;
    const uint8_t blend = (player.flags & ANIM_ADDITIVE) ? GR_BLEND_ADD_ALPHA : GR_BLEND_ALPHA;
    grDrawSprite(sRenderState(2, 4, 1, blend), px, py, w, h, sprite, 0, 0, width, height, colour,
                 AnimWndPlayerTime(player));
}

} // namespace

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
    const float scaleX = m_sprW ? float(m_sprW) / float(sprite->GetWidth()) : 1.0f;
    const float scaleY = m_sprH ? float(m_sprH) / float(sprite->GetHeight()) : 1.0f;
    AnimWndDrawScaledAlpha(m_player, m_x, m_y, static_cast<int32_t>(m_color >> 24), scaleX,
                           scaleY);
    return 0;
}

void UIAnimWnd::Restart()
{
    m_player.timer.Restart();
}

} // namespace Core
