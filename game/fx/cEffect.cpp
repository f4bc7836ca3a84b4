// The effect object (stand-in, see cEffect.h).
#include "game/fx/cEffect.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Map {

int32_t cEffect::idCounter = 0;

cEffect::~cEffect()
{
    if (effect)
        effect->Delete();
}

void cEffect::SetEffect(const char* text)
{
    effectName.Set(text);
    if (effect)
        effect->Delete();
    effect = new FxManager::cSimplePyro(effectName.c_str());
    effect->SetPosition(static_cast<float>(static_cast<int>(x)),
                        static_cast<float>(static_cast<int>(y)));
    if (id == -1) {
        char idName[24];
        std::snprintf(idName, sizeof idName, "eff%d", idCounter);
        id = mapNameId(idName);
        ++idCounter;
    }
}

void cEffect::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (!effect)
        return;
    if (event.type == GameEvent::FeatherPicked && std::strcmp(effectName.c_str(), "Quill") == 0)
        effect->Stop(false);
    if (event.type == GameEvent::BerriesPicked && std::strcmp(effectName.c_str(), "Berry") == 0 &&
        event.x == static_cast<int32_t>(x) && event.y == static_cast<int32_t>(y))
        effect->Stop(false);
}

void cEffect::Remove()
{
    if (effect)
        effect->Stop(false);
    else
        SetFlag(OBJECT_REMOVED, true);
}

void cEffect::SetPosition(gPointF point)
{
    cObject::SetPosition(point);
    if (effect)
        effect->SetPosition(point.x, point.y);
}

bool cEffect::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (!effect)
        return fired;
    return effect->Update(static_cast<float>(dt)) != 0;
}

bool cEffect::Update(int dt)
{
    if (!effect || waiting)
        return false;
    if (lifetime > 0 && elapsed < lifetime) {
        elapsed += dt;
        if (elapsed >= lifetime)
            effect->Stop(false);
    }
    return effect->IsStopped(true);
}

void cEffect::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !effect)
        return;
    const long screenX = std::lrintf(static_cast<float>(gameSideOffset()) + x);
    effect->MoveToPixel(static_cast<int>(screenX - std::lrintf(x)) + context->x, context->y);
    effect->Render();
}

} // namespace Map
