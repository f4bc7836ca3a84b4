// The key cave: the gate, the lottery, the search.
#include "game/objects/creatures/quests/cCaveWithKey.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/quests/heartCollection.h"
#include "game/objects/creatures/quests/heartDraw.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>

namespace Map {

// Both statics belong to the class, so one cave's opening changes the outcome for the next.
// DrawKey counts up and sets the flag, and OnLevelLoaded clears both; without that reset a new
// level would continue the previous level's count.
int32_t cCaveWithKey::sKeyCaveCount = 0;
bool cCaveWithKey::sKeyAssigned = false;

namespace {
constexpr const char* kCaveSoundsFile = "data/obstacles/sounds.ini";
constexpr int kCaveWalkAction = 2;
constexpr int kCaveGateWorkAction = 10;
constexpr int kCaveGateReleaseMode = 1;
constexpr int kCaveSearchWorkAction = 0;
constexpr int kCaveKeyReleaseMode = 3;
constexpr int kCaveEmptyReleaseMode = 1;
} // namespace

// The glow effect is created here, before any ini is read, because LoadFromIni only moves an
// existing effect. The stopped gateFadeTimer also matters to Draw, which takes it as the sign that
// no fade is running.
cCaveWithKey::cCaveWithKey()
{
    effects[1] = new FxManager::cSimplePyro("GateGlow");
    gateFadeTimer.Stop();
    openTimer.Stop();
    glowTimer.Stop();
}

bool cCaveWithKey::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    sounds.Load(kCaveSoundsFile, subType.c_str());
    const int flashX = Core::LimitCoord(iniGetInt(file, section, "flashX", 0));
    const int flashY = Core::LimitCoord(iniGetInt(file, section, "flashY", 0));
    if (effects[1]) {
        // A zero in either coordinate counts as no point given, so flashX 0 with flashY 300 puts
        // the glow at the cave's own x and y and drops the 300.
        const bool atCave = flashX == 0 || flashY == 0;
        const int px = atCave ? static_cast<int32_t>(x) : flashX;
        const int py = atCave ? static_cast<int32_t>(y) : flashY;
        // The effect is kept in screen coordinates, so the side offset goes onto x alone;
        // SaveToIni takes it off again.
        effects[1]->SetPosition(static_cast<float>(px + gameSideOffset()), static_cast<float>(py));
    }
    effectName.Set(iniGetString(file, section, "effect", ""));
    return true;
}

void cCaveWithKey::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // The keys below go into the section named after the cave, so without a file or a name there
    // is nowhere to write them. The subject's own save has already run by then.
    if (!file || !*file || name.Length() == 0)
        return;
    gPoint flash{0, 0};
    if (effects[1]) {
        const gPointF at = effects[1]->GetPosition();
        // This reverses the load: with a side offset of 100, map x 120 is held as 220 and saved as
        // 120. Rounding to the nearest integer keeps a float slightly below 120 from being saved
        // as 119. A cave without the effect saves 0, 0, which the load reads as its own point.
        flash =
            gPoint{static_cast<int32_t>(std::lround(at.x - static_cast<float>(gameSideOffset()))),
                   static_cast<int32_t>(std::lround(at.y))};
    }
    iniSetInt(file, name.c_str(), "flashX", flash.x, false);
    iniSetInt(file, name.c_str(), "flashY", flash.y, false);
    iniSetString(file, name.c_str(), "effect", effectName.c_str(), false);
    errandSaveChildScript(*this, file, kSourceChildScript);
}

void cCaveWithKey::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cCaveWithKey::OnLevelLoaded()
{
    // Each cave that gets this call clears the same shared pair. The repeats change nothing as
    // long as they come before the first cave opens.
    sKeyCaveCount = 0;
    sKeyAssigned = false;
    cSubjectObject::OnLevelLoaded();
}

bool cCaveWithKey::IsOperable()
{
    return true;
}

void cCaveWithKey::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET",
                   operationTable.Cost(OperationKind::Repair).IsZero() ? nullptr
                                                                       : "#OBJECT_HINT_SPEND",
                   nullptr);
}

bool cCaveWithKey::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(
        stage == CAVE_CLOSED ? OperationKind::Repair : OperationKind::GetResource, cost, true);
}

StartAnswer cCaveWithKey::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kCaveWalkAction,
                              kCaveGateWorkAction, kCaveGateReleaseMode);
    // The crew is held after the gate work because Update starts the search from the FinishedKept
    // state. It must be set after the start has succeeded, and an order that is not the player's
    // is left as it is.
    if (answer == StartAnswer::Started && byPlayer)
        operation.workersStay = true;
    return answer;
}

// Serves both works of the cave, the gate and the search, and tells them apart by stage. Nothing
// starts until the crew is complete; earlier arrivals just return true.
bool cCaveWithKey::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (!heartAllIn(*this))
        return true;
    const int32_t searchMs = operationTable.ScaledTime(OperationKind::GetResource);
    // DrawKey runs after the gate work, so holdsKey is still false when the gate crew arrives and
    // this branch belongs to the search. The glow starts 800 ms before the search ends: a search
    // of 5000 ms gives 4200, and one of 500 ms is held at 0 instead of going negative.
    if (holdsKey) {
        heartNotifyWorkers(*this, HEART_BAG_KEY);
        obstacleRunTimer(glowTimer, std::max(searchMs - kCaveGlowLeadMs, 0));
    }
    if (stage == CAVE_CLOSED) {
        obstacleRunTimer(openTimer, kCaveOpenDelayMs);
        sounds.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::Repair),
                    1.0f);
    }
    economyPostWorkStarted(
        *this, stage == CAVE_OPEN ? searchMs : operationTable.ScaledTime(OperationKind::Repair));
    return true;
}

// Looks through the map for a different cave that is still closed, passing over removed ones,
// which can no longer be opened. Without a map the answer is false, so DrawKey treats the asking
// cave as the last one.
bool cCaveWithKey::AnotherCaveShut() const
{
    for (int i = 0; gMap && i < gMap->Count(); ++i) {
        const auto* cave = dynamic_cast<const cCaveWithKey*>(gMap->At(i));
        if (cave && cave != this && !cave->IsRemoved() && cave->stage == CAVE_CLOSED)
            return true;
    }
    return false;
}

// Decides once per opened cave whether it holds the key. With two caves, the first finds the other
// still shut and gets nothing; the second draws, and if it draws 50 it still gets the key because
// no shut cave is left. A lone cave gets it at once by the same last rule.
void cCaveWithKey::DrawKey()
{
    ++sKeyCaveCount;
    if (sKeyCaveCount == 2) {
        const int32_t r = Random::get(100, false);
        // Draws of 87 to 99 win, 13 of the 100 values. A losing draw leaves the shared flag false,
        // which lets the third cave take the key.
        sKeyAssigned = r > kCaveKeyDrawAbove;
        holdsKey = sKeyAssigned;
    } else if (sKeyCaveCount == 3 && !sKeyAssigned) {
        sKeyAssigned = true;
        holdsKey = true;
    }
    // With fewer than three caves the key would stay unplaced and the chests locked: the last
    // cave to open holds it.
    if (!sKeyAssigned && !AnotherCaveShut()) {
        sKeyAssigned = true;
        holdsKey = true;
    }
}

// Turns the opened cave into a searched one. The draw has to come before the order is filled in,
// since both the release mode and the delivery depend on holdsKey. Setting the stage first also
// keeps Update from starting the search twice.
void cCaveWithKey::StartSearch()
{
    stage = CAVE_OPEN;
    // Slot 0 takes over the offset of slot 1 before the second order starts, so the search uses
    // the second support point in place of the first.
    SetSupportOffset(0, GetSupportOffset(1));
    DrawKey();
    SetObstacle(false);
    sHeartSecondOrder order;
    order.walkAction = kCaveWalkAction;
    order.workAction = kCaveSearchWorkAction;
    order.releaseMode = holdsKey ? kCaveKeyReleaseMode : kCaveEmptyReleaseMode;
    order.deliver = holdsKey;
    heartStartSecondOrder(*this, order);
}

bool cCaveWithKey::Update(int dt)
{
    cSubjectObject::Update(dt);
    sounds.Update(dt);
    // The gate opens in a chain: this timer starts the fade, and the end of the fade switches to
    // slot 1. The fade timer is updated further down in the same call, so it already uses up this
    // dt.
    if (openTimer.Update(dt)) {
        obstacleRunTimer(gateFadeTimer, kCaveGateFadeMs);
        if (gMap && effectName.Length() > 0)
            gMap->SpawnEffect(effectName.c_str(), layer + 1, -1,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        sounds.Play(1, static_cast<int32_t>(x),
                    operationTable.ScaledTime(OperationKind::GetResource), 1.0f);
    }
    if (gateFadeTimer.Update(dt))
        SetAnimation(1, false);
    if (glowTimer.Update(dt) && holdsKey && effects[1])
        effects[1]->Start();
    // Finished counts as the end of the search only in the open stage. The check stands before
    // StartSearch, so a search begun in this call is judged in a later update at the earliest.
    if (operation.state == Game::OperationState::Finished && stage == CAVE_OPEN) {
        mapPostItemEvent(holdsKey ? GameEvent::CaveKeyFound : GameEvent::FoundEmpty, *this);
        if (holdsKey)
            sounds.Play(2, static_cast<int32_t>(x), 0, 1.0f);
        heartFinish(*this);
    }
    if (operation.state == Game::OperationState::FinishedKept && stage == CAVE_CLOSED)
        StartSearch();
    return IsRemoved();
}

void cCaveWithKey::EditSupportPoint(int key, gPoint mapPoint)
{
    cSubjectObject::EditSupportPoint();
    // The subject's own editing has already run for whatever key was pressed; the glow reacts to
    // '1' alone. The new point is kept in the effect itself, from where SaveToIni reads it.
    if (key != '1' || !effects[1])
        return;
    effects[1]->SetPosition(static_cast<float>(mapPoint.x + gameSideOffset()),
                            static_cast<float>(mapPoint.y));
    effects[1]->Start();
}

void cCaveWithKey::Draw(const sDrawContext* context)
{
    // The faded drawing needs a closed stage, a running fade and a usable context, as the context
    // is dereferenced below. If the gate work ends during the fade, the stage is already open and
    // the plain drawing takes over.
    if (stage != CAVE_CLOSED || gateFadeTimer.IsStopped() || !mapContextUsable(context)) {
        cSubjectObject::Draw(context);
        return;
    }
    heartDrawSubject(*this, *context, heartFadeOutAlpha(gateFadeTimer, true));
}

} // namespace Map
