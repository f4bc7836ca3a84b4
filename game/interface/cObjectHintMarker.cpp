// The hint arrow: its targets, the bob and the drawing beside each shown target.
#include "game/interface/cObjectHintMarker.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/CBaseSprite.h"
#include "game/map/cMap.h"

#include <cmath>
#include <numbers>

namespace Icon {

namespace {

// The object's position as whole pixels; false when the map lacks it.
bool hintTargetPosition(int32_t objectId, int32_t* x, int32_t* y)
{
    const Map::cObject* object = gMap ? gMap->FindById(objectId) : nullptr;
    if (!object)
        return false;
    *x = static_cast<int32_t>(object->x);
    *y = static_cast<int32_t>(object->y);
    return true;
}

// Takes the object's position and runs the target's 3 s anew; false when the object is gone.
bool hintShowTarget(sHintTarget& target)
{
    if (!hintTargetPosition(target.id, &target.x, &target.y))
        return false;
    target.timer.SetPeriod(kHintTargetMs);
    target.timer.Restart();
    return true;
}

} // namespace

cObjectHintMarker::cObjectHintMarker()
{
    SetFlag(Map::OBJECT_HIDDEN, false);
    SetFlag(Map::OBJECT_CLICKABLE, false);
    layer = kHintArrowLayer;
    SetAnimationSlot(0, Core::gAnimationManager.Get("ObjectHint_Arrow"));
    SetAnimation(0, false);
    bob.Setup(kHintBobMs, 0.0f, 2.0f * std::numbers::pi_v<float>);
    bob.Restart();
}

bool cObjectHintMarker::AddTarget(int32_t objectId, bool force)
{
    for (sHintTarget& target : targets) {
        if (target.id != objectId)
            continue;
        ++target.count;
        if (target.count > 1 || force)
            return hintShowTarget(target);
        return false;
    }
    sHintTarget added{};
    added.id = objectId;
    added.timer.SetPeriod(kHintTargetMs);
    added.timer.Stop();
    targets.PushBack(added);
    if (!force)
        return false;
    return hintShowTarget(targets.At(static_cast<unsigned>(targets.Count() - 1)));
}

bool cObjectHintMarker::UpdateAnimation(int dt)
{
    for (int i = 0; i < targets.Count();) {
        if (targets.At(static_cast<unsigned>(i)).timer.Update(dt))
            targets.RemoveAt(i); // the next one moves into place and is handled in this pass
        else
            ++i;
    }
    bob.Update(dt);
    return cObject::UpdateAnimation(dt);
}

bool cObjectHintMarker::Update(int dt)
{
    cObject::Update(dt);
    return false;
}

void cObjectHintMarker::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    const CBaseSprite* sprite = anims[0].sprite;
    const int width = sprite ? sprite->GetWidth() : 0;
    const int shift = static_cast<int>(std::fabs(std::sin(bob.current) * kHintBobAmplitude));
    for (const sHintTarget& target : targets) {
        if (target.timer.IsStopped())
            continue;
        const bool leftHalf =
            context->x + target.x + gameSideOffset() < gameScreenWidth() / 2;
        // The arrow stands on the screen-centre side of the target and points at it.
        animDeltas[0].x = leftHalf ? shift : -shift;
        x = static_cast<float>(leftHalf ? target.x + width : target.x - width);
        y = static_cast<float>(target.y);
        isFlipX = !leftHalf;
        cObject::Draw(context);
    }
}

} // namespace Icon
