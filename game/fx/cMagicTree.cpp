// The magic tree.
#include "game/fx/cMagicTree.h"

#include "core/fx/cSimplePyro.h"
#include "game/fx/fxObjectDraw.h"

namespace Map {

cMagicTree::cMagicTree() : effect(new FxManager::cSimplePyro("MagicTree"))
{
    SetFlag(OBJECT_CLICKABLE, false);
    effect->Start();
}

cMagicTree::~cMagicTree() { effect->Delete(); }

bool cMagicTree::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    effect->SetPosition(x, y); // born at the tree from the first step on
    effect->Update(static_cast<float>(dt));
    return fired;
}

void cMagicTree::Draw(const sDrawContext* context)
{
    cObject::Draw(context);
    if (!mapContextUsable(context))
        return;
    effect->SetPosition(x, y);
    fxRenderAtMapPoint(effect, *context);
}

} // namespace Map
