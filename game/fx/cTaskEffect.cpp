// The task flares.
#include "game/fx/cTaskEffect.h"

#include "game/fx/cBezierPyro.h"

namespace FxManager {

// Keeps a fixed pool of path effects that are reused rather than made per flight. CreateTaskFlares
// must fill the pool before LaunchTaskFlare can find a free flare; Update then moves them and
// RenderTaskEffects draws them, the latter two free functions working on this global.
cTaskEffect* gTaskEffect = nullptr;

namespace {

constexpr const char* kTaskFlareEffect = "TaskFlare";
constexpr float kTaskFlareSwingX = 1100.0f; // the control x of the swing back to the target

} // namespace

cTaskEffect::~cTaskEffect()
{
    for (cBezierPyro* flare : m_flares)
        if (flare)
            flare->Delete();
}

bool cTaskEffect::Update(float elapsed)
{
    bool flying = false;
    for (cBezierPyro* flare : m_flares) {
        if (!flare)
            continue;
        // Seconds are scaled by the time factor: 0.016 becomes 0.008 at 2000.
        flare->Update(elapsed * 1000.0f / m_timeFactor);
        flying = flying || flare->IsFlying();
    }
    return !flying;
}

void CreateTaskFlares(cTaskEffect* effect)
{
    if (!effect)
        return;
    for (cBezierPyro*& flare : effect->m_flares) {
        // The old flare goes first, so filling the pool again does not leak it.
        if (flare)
            flare->Delete();
        flare = new cBezierPyro(kTaskFlareEffect);
    }
}

void LaunchTaskFlare(const gPointF& from, const gPointF& to)
{
    if (!gTaskEffect)
        return;
    for (cBezierPyro* flare : gTaskEffect->m_flares) {
        // When no flare has fully stopped, the loop ends and this launch is dropped.
        if (!flare || !flare->IsStopped(true))
            continue;
        const sBezierRecord path[3] = {
            {{0.0f, 0.0f}, from},
            {{0.0f, 0.0f}, to},
            {{kTaskFlareSwingX, to.y}, to},
        };
        flare->SetPath(path, 3);
        flare->Start();
        return;
    }
}

void RenderTaskEffects()
{
    if (!gTaskEffect)
        return;
    for (cBezierPyro* flare : gTaskEffect->m_flares)
        if (flare)
            flare->Render();
}

} // namespace FxManager
