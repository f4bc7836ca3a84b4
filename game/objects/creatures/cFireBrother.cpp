// The fire brother stand-in (see cFireBrother.h).
#include "game/objects/creatures/cFireBrother.h"

#include "core/util/gameScreen.h"
#include "game/fx/cDarkFog.h"
#include "game/map/cIndirectSubjectObject.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"

namespace Map {

namespace {

// A free Worker's id, or -1.
int32_t fireBrotherFreeWorker()
{
    if (!gWorkersController)
        return -1;
    const int32_t kind = Game::gameWorkerKind(0);
    // The loop has no bound of its own; it ends at the first free worker or at the first null.
    // With three workers and the first two busy, n reaches 2 and the third one's id is returned.
    for (int n = 0;; ++n) {
        cPerson* person = gWorkersController->GetWorkerOfKind(kind, n);
        if (!person)
            return -1;
        if (gWorkersController->IsFree(person))
            return person->id;
    }
}

} // namespace

cFireBrother::cFireBrother()
{
    light.baseIntensity = light.target = kFireBrotherLightIntensity;
    light.radius = kFireBrotherLightRadius;
}

cFireBrother::~cFireBrother()
{
    // The night layer was given the address of a member, so it has to let go of it before this
    // object's memory is released.
    if (cDarkFog* night = mapNightLayer())
        night->RemoveLight(&light);
}

void cFireBrother::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    light.x = static_cast<int32_t>(x) + gameSideOffset();
    light.y = static_cast<int32_t>(y);
    if (cDarkFog* night = mapNightLayer())
        night->AddLight(&light);
}

bool cFireBrother::Update(int dt)
{
    cObject::Update(dt);
    light.x = static_cast<int32_t>(x) + gameSideOffset();
    light.y = static_cast<int32_t>(y);
    if (targets.Count() > 0 && gMap) {
        // The worker is looked for before the queue is touched, so a target keeps its place while
        // everyone is busy. At most one target is served per update.
        const int32_t personId = fireBrotherFreeWorker();
        if (personId != -1) {
            const int32_t targetId = targets.At(0);
            // The id is dropped before the lookup, so a target that has left the map cannot block
            // those behind it.
            targets.PopFront();
            if (auto* target = dynamic_cast<cIndirectSubjectObject*>(gMap->FindById(targetId)))
                target->QueueIndirectOperation(personId);
        }
    }
    return IsRemoved();
}

void cFireBrother::Remove()
{
    if (cDarkFog* night = mapNightLayer())
        night->RemoveLight(&light);
    cObject::Remove();
}

void cFireBrother::AddTarget(cObject* asking)
{
    if (asking)
        targets.PushBack(asking->id);
}

bool cFireBrother::CanAct()
{
    return state == 1;
}

} // namespace Map
