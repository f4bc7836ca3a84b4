// Berries: appearing, picked, gone.
#include "game/objects/buildings/cBerry.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <algorithm>

namespace Map {

namespace {
// Takes a bush of berries from waiting, through growing in, to ready and picked. The drums event
// starts the growth, Update ends it and opens the bush, and a worker's arrival starts the pick
// that Update later closes and reports. One tween, alpha, serves both the growth and the fade, and
// the appearing flag tells Update which of them has ended. Draw reads the stage and the tween to
// decide how much of the berries shows.
constexpr const char* kBerrySoundsFile = "data/obstacles/sounds.ini";
constexpr int kBerryWalkAction = 2;
constexpr int kBerryReleaseMode = 3;
} // namespace

cBerry::cBerry()
{
    SetFlag(OBJECT_CLICKABLE, true);
    alpha.timer.Stop();
    // Full opacity is the resting value of the stopped tween.
    alpha.current = 255.0f;
}

bool cBerry::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    bushAppear = iniGetInt(file, section, "bushAppear", 0) != 0;
    // Only a Waiting bush reacts to the drums, so bushAppear needs berriesAppear beside it for the
    // hidden bush to be revealed by OnEvent.
    stage = iniGetInt(file, section, "berriesAppear", 0) != 0 ? BerryStage::Waiting
                                                             : BerryStage::Ready;
    soundSet.Load(kBerrySoundsFile, iniGetString(file, section, "soundKey", ""));
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro("Berry");
    return true;
}

void cBerry::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cBerry::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    if (bushAppear)
        SetHidden(true);
    if (!IsHidden() && stage == BerryStage::Ready) {
        StartEffect(0);
    } else {
        // Berries that are hidden or still waiting start closed; the end of the growth in Update
        // opens them again.
        HideChildren();
        closed = true;
    }
}

void cBerry::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::DrumsBeat, this);
}

void cBerry::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // The stage check makes later beats harmless: once the berries are appearing, ready or picked,
    // the tween is not restarted.
    if (event.type != GameEvent::DrumsBeat || stage != BerryStage::Waiting)
        return;
    SetHidden(false); // a bush that appears with its berries shows from now on
    StartEffect(0);
    appearing = true;
    alpha.Setup(kBerryAppearMs, 0.0f, 255.0f);
    alpha.timer.Start(0);
    stage = BerryStage::Appearing;
}

StartAnswer cBerry::TryStartOperation(bool byPlayer)
{
    const StartAnswer result = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || result != StartAnswer::Allowed)
        return result;
    // The store check comes before the operation's fields are written, so a refusal here leaves
    // them unchanged.
    if (!economyStoreCoversGather(*this))
        return StartAnswer::Refused;
    operation.walkAction = kBerryWalkAction;
    operation.workAction = workAction;
    operation.releaseMode = kBerryReleaseMode;
    operation.deliver = true;
    return StartOperation(OperationKind::GetResource) ? StartAnswer::Started : StartAnswer::Refused;
}

void cBerry::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    if (title)
        *title = "#OBJECT_HINT_GET";
    // A free gather shows no spend line, hence the null key for a zero cost.
    if (spend)
        *spend = operationTable.Cost(OperationKind::GetResource).IsZero() ? nullptr
                                                                          : "#OBJECT_HINT_SPEND";
    if (stock)
        *stock = nullptr;
}

bool cBerry::GetOperationCost(Game::cResources*, Game::cResources* spend, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, spend, true);
}

bool cBerry::IsOperable()
{
    return stage == BerryStage::Ready;
}

bool cBerry::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    operation.NotifyWorkers(subTypeId);
    // The scaled time is shared by the fade and the sound, so both follow the gather when its
    // speed changes.
    const int32_t gatherMs = operationTable.ScaledTime(OperationKind::GetResource);
    alpha.Setup(-gatherMs, 0.0f, 255.0f); // 255 down to 0 (up from 0 for a negative time)
    alpha.timer.Start(0);
    stage = BerryStage::Picked;
    soundSet.Play(0, static_cast<int32_t>(x), gatherMs, operationTable.speedFactor);
    StopEffect(0);
    return true;
}

bool cBerry::Update(int dt)
{
    // UpdateOnce stands before the appearing test so that the tween also advances during a pick.
    // Only the end of a growth makes the bush ready; the end of a fade changes no stage.
    if (!alpha.timer.IsStopped() && alpha.UpdateOnce(dt) && appearing) {
        appearing = false;
        closed = false;
        stage = BerryStage::Ready;
    }
    soundSet.Update(dt);
    // The subject's update runs last, so this test sees the operation's state as it stood before
    // that call.
    if (stage == BerryStage::Picked && operation.state == Game::OperationState::Finished) {
        // Only the visual effect depends on the map; the event and the closing happen without it
        // too.
        if (gMap)
            gMap->SpawnEffect("ResourceCollecting", layer + 1, -1,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        mapPostItemEvent(GameEvent::BerriesPicked, *this);
        Close();
        SetObstacle(false);
    }
    return cSubjectObject::Update(dt);
}

void cBerry::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const sFramePlacement bush = GetFramePlacement(*context, animDeltas[1].x, animDeltas[1].y);
    float scale = 1.0f;
    // Only a bush that appears with its berries grows in size, from 0 to 1 with the tween's
    // progress; other bushes are drawn at full scale throughout.
    if (bushAppear && appearing)
        scale = std::clamp(alpha.timer.GetProgress(), 0.0f, 1.0f);
    anims[1].DrawScaledAlpha(bush.point, bush.alpha, bush.scaleX * scale, bush.scaleY * scale);
    if (stage == BerryStage::Waiting)
        return;
    sDrawContext berries = *context;
    // Ready berries keep the context's own alpha. While appearing or picked, the tween's value
    // replaces it, cut to a whole number from 0 to 255.
    if (stage != BerryStage::Ready)
        berries.alpha = std::clamp(static_cast<int32_t>(alpha.current), 0, 255);
    cSubjectObject::Draw(&berries);
}

} // namespace Map
