// Core::UIParticleWnd: a particle effect at the window's position.
#include "core/ui/UIParticleWnd.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"

#include <string>

namespace Core {

// Owns one particle effect and passes the window's loading, movement, updates and drawing on to
// it. Load may run again and replaces the effect; until a name has been loaded m_effect is null,
// so each use tests it first.
UIParticleWnd::~UIParticleWnd()
{
    if (m_effect)
        m_effect->Delete();
}

void UIParticleWnd::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section); // the sprite window's keys
    const std::string name = iniGetString(file, section, "effect", "");
    // An empty name on a later Load keeps the effect already there.
    if (name.empty())
        return;
    if (m_effect)
        m_effect->Delete();
    m_effect = new FxManager::cSimplePyro(name.c_str());
    m_effect->SetPosition(static_cast<float>(m_x), static_cast<float>(m_y));
}

int UIParticleWnd::MoveBy(int dx, int dy)
{
    UIWnd::MoveBy(dx, dy);
    if (m_effect) {
        const gPointF stored = m_effect->GetPosition();
        // MoveTo is given the distance from the stored position, not a screen point: loaded at
        // (100, 50) and moved by (20, 0), it gets (20, 0).
        m_effect->MoveTo(static_cast<float>(m_x) - stored.x, static_cast<float>(m_y) - stored.y);
    }
    return 0;
}

int UIParticleWnd::Trigger(int a, int b, int)
{
    if (a != 0)
        StartEffect();
    else
        StopEffect(b != 0);
    return 0;
}

int UIParticleWnd::Update(int ms)
{
    if (m_effect)
        m_effect->Update(static_cast<float>(ms));
    return UIWnd::Update(ms);
}

int UIParticleWnd::Draw()
{
    if (m_effect)
        m_effect->Render();
    return 0;
}

void UIParticleWnd::StartEffect()
{
    if (m_effect)
        m_effect->Start();
}

void UIParticleWnd::StopEffect(bool immediately)
{
    if (m_effect)
        m_effect->Stop(immediately);
}

} // namespace Core
