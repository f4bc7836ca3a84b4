// The big bridge and its back side.
#include "game/objects/obstacles/cBigBridge.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/objects/economyShared.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Pairs a repairable bridge with a second map object that carries its back-side look, so that both
// change together. Loading creates the partner and stores each one's id in the other; later calls
// look the partner up through the map and leave it out when the lookup fails. Update hands the
// bridge's alpha to the partner, whose Draw turns it into a cross-fade between two slots. Until
// the load has filled backSideId, the bridge's methods act on the bridge alone.
constexpr const char* kBackSidesFile = "data/obstacles/bigbridge/backsides.ini";

} // namespace

bool cBigBridge::LoadFromIni(const char* file, const char* section)
{
    if (!cBrokenPathPatch::LoadFromIni(file, section))
        return false;
    backside.Set(iniGetString(file, section, "backside", ""));
    CreateBackSide();
    return true;
}

void cBigBridge::CreateBackSide()
{
    if (backside.Length() == 0 || !gObjectFactory || !gMap)
        return;
    auto* back = dynamic_cast<cBigBridgeBackSide*>(
        gObjectFactory->Create("simple", "bigbridgebackside"));
    if (!back)
        return;
    back->LoadFromIni(kBackSidesFile, backside.c_str());
    gMap->AddObject(back);
    back->SetPosition(gPointF{x, y});
    // Copied here because a flip set before the back side existed could not have reached it
    // through SetFlipX.
    back->SetFlipX(isFlipX);
    back->ownerId = id;
    backSideId = back->id;
}

cBigBridgeBackSide* cBigBridge::GetBackSide() const
{
    return gMap && backSideId != -1
               ? dynamic_cast<cBigBridgeBackSide*>(gMap->FindById(backSideId))
               : nullptr;
}

bool cBigBridge::Update(int dt)
{
    const bool removed = cBrokenPathPatch::Update(dt);
    // Looked up after the patch's update, so the alpha that a finished repair resets to 255
    // reaches the back side in the same step.
    if (cBigBridgeBackSide* back = GetBackSide())
        back->alpha = static_cast<float>(alpha);
    return removed;
}

void cBigBridge::Draw(const sDrawContext* context)
{
    cBrokenPathPatch::Draw(context);
}

void cBigBridge::OnLevelLoaded()
{
    cBrokenPathPatch::OnLevelLoaded();
}

void cBigBridge::SetHighlight(bool on)
{
    cBrokenPathPatch::SetHighlight(on);
    if (cBigBridgeBackSide* back = GetBackSide())
        back->SetHighlight(on);
}

void cBigBridge::SetFlipX(bool flip)
{
    isFlipX = flip;
    if (cBigBridgeBackSide* back = GetBackSide())
        back->SetFlipX(flip);
}

bool cBigBridge::OnWorkerArrived(int32_t personId)
{
    // Calls the subject's handler and skips the patch's, which would start its own dust, fade and
    // sound on top of those below.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    const int32_t workMs = ScaledRepairTime();
    economyPostWorkStarted(*this, workMs);
    if (gMap)
        gMap->SpawnEffect("RepairDust_big", layer + 1, workMs,
                          gPoint{static_cast<int32_t>(x) + boundX,
                                 static_cast<int32_t>(y) + boundY});
    StartFade(workMs);
    soundSet.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    return true;
}

cBigBridgeBackSide::cBigBridgeBackSide()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

cBigBridge* cBigBridgeBackSide::GetOwner() const
{
    return gMap && ownerId != -1 ? dynamic_cast<cBigBridge*>(gMap->FindById(ownerId)) : nullptr;
}

void cBigBridgeBackSide::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    cBigBridge* owner = GetOwner();
    if (!owner || owner->IsRemoved()) {
        currentAnim = 0; // the bridge has gone: its whole look
        cObject::Draw(context);
        return;
    }
    const int32_t a = static_cast<int32_t>(alpha);
    if (a == 0 || a == 255) {
        // The back side is not clickable, so its hover state is taken from the bridge whenever no
        // fade is running.
        SetFlag(OBJECT_HOVERED, owner->HasFlag(OBJECT_HOVERED));
        currentAnim = owner->isBroken ? 1 : 0;
        cObject::Draw(context);
        return;
    }
    // A copy, because the context is const and the two passes need different alphas. With alpha
    // 219, slot 0 is drawn at 36 and slot 1 over it at 219.
    sDrawContext faded = *context;
    currentAnim = 0;
    faded.alpha = 255 - a;
    cObject::Draw(&faded);
    currentAnim = 1;
    faded.alpha = a;
    cObject::Draw(&faded);
}

} // namespace Map
