// Core::UIRollingSprite: a picture rolling through its window.
#include "core/ui/UIRollingSprite.h"

#include "core/ui/uiFrameTiles.h"
#include "core/ui/uiRamp.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <algorithm>
#include <cmath>

namespace Core {

// Scrolls a picture by keeping a looping offset, which Load sets up from the picture's width,
// Update advances and Draw turns into one or two source strips. The window owns its sprite,
// releasing it here and when Load replaces it.
UIRollingSprite::~UIRollingSprite()
{
    grReleaseSprite(m_sprite);
}

void UIRollingSprite::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    m_moveRight = iniGetInt(file, section, "isMoveRight", 0) != 0;
    CBaseSprite* const previous = m_sprite;
    m_sprite = uiFrameLoadSprite(file, section, "ignore");
    grReleaseSprite(previous);
    if (m_sprite)
        uiRamp(m_offset, iniGetInt(file, section, "period", 0), 0.0f,
               static_cast<float>(m_sprite->GetWidth()));
}

int UIRollingSprite::Update(int ms)
{
    m_offset.Update(ms);
    return UIWnd::Update(ms);
}

int UIRollingSprite::Draw()
{
    if (!m_sprite)
        return 0;
    // Two strips fill the window as long as it is no wider than the picture. With width 200,
    // window 150 and offset 120, moving left draws source 120 to 200 at x, then 0 to 70 at x + 80.
    // Moving right draws source 0 to 80 at x + 70, then 130 to 200 at x.
    const int o = static_cast<int>(std::ceil(m_offset.current));
    const int width = m_sprite->GetWidth();
    const int x = m_x, y = m_y, xs = m_xs, ys = m_ys;
    if (m_moveRight) {
        const int e = width - o;
        const int f = x + xs - e;
        const int first = std::min(xs, e);
        grDrawSpriteDefault(std::max(f, x), y, first, ys, m_sprite, std::max(x - f, 0), 0, first,
                            ys, 0);
        if (xs - e > 0)
            grDrawSpriteDefault(x, y, xs - e, ys, m_sprite, width - (xs - e), 0, xs - e, ys, 0);
    } else {
        const int d = width - o;
        const int first = std::min(xs, d);
        grDrawSpriteDefault(x, y, first, ys, m_sprite, o, 0, first, ys, 0);
        if (d < xs)
            grDrawSpriteDefault(x + d, y, xs - d, ys, m_sprite, 0, 0, xs - d, ys, 0);
    }
    return 0;
}

} // namespace Core
