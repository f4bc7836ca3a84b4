// The forester crow: its places, its perch and its flights.
#include "game/objects/creatures/wild/cForesterCrow.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/model/cProfile.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <string>

namespace Map {

namespace {

// Blocks several places of the level and frees them one by one, each through a paid order and a
// flight. OnLevelLoaded marks the places, OnOperationComplete finds a path and starts the walker,
// Update steps it, and ArriveAtPlace lifts the block and moves placeIndex on. The stage field
// selects between perching, fidgeting and flying in the update and draw methods. The obstacle
// fields and the Repair cost hold one place at a time, so SetUpPlace must refill them whenever
// another place is meant.
constexpr int kCrowWalkAction = 3;
constexpr int kCrowWorkAction = 8;
constexpr int kCrowReleaseMode = 1;
constexpr int kCrowPathMode = 1;
constexpr int kCrowPerchRunsMin = 7;
constexpr int kCrowPerchRunsExtra = 8; // 7..15 runs of the perch slot
constexpr uint32_t kCrowDebugColour = 0xC80000FFu;

int crowKey(const char* file, const char* section, const char* stem, int place,
            const char* suffix = "")
{
    // Place 1 with the stem "targetX" gives the key "targetX1"; a suffix follows the number, as in
    // "TakeResource1_" plus the resource's name. A missing key reads as 0.
    const std::string key = stem + std::to_string(place) + suffix;
    return iniGetInt(file, section, key.c_str(), 0);
}

// A place's position, size or offset, in the window range.
int crowCoord(const char* file, const char* section, const char* stem, int place)
{
    return Core::LimitCoord(crowKey(file, section, stem, place));
}

gPoint crowRounded(gPointF point)
{
    // Rounds to the nearest pixel, with halves going away from zero: 2.5 becomes 3 and -2.5
    // becomes -3. A plain cast would cut towards zero instead.
    return gPoint{static_cast<int32_t>(std::lround(point.x)),
                  static_cast<int32_t>(std::lround(point.y))};
}

} // namespace

cForesterCrow::cForesterCrow()
{
    // Slot 0 is the one that StartFlight starts, Draw moves along with the bird and ArriveAtPlace
    // stops.
    effects[0] = new FxManager::cSimplePyro("ForesterCrow");
}

bool cForesterCrow::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    for (int place = 0; place < kCrowPlaces; ++place) {
        targets[place] = gPoint{crowCoord(file, section, "targetX", place),
                                crowCoord(file, section, "targetY", place)};
        obstacleSizes[place] = gPoint{crowCoord(file, section, "obstacleSizeX", place),
                                      crowCoord(file, section, "obstacleSizeY", place)};
        obstacleDeltas[place] = gPoint{crowCoord(file, section, "obstacleDeltaX", place),
                                       crowCoord(file, section, "obstacleDeltaY", place)};
        for (int kind = ResourceKind::Food; kind <= ResourceKind::Gold; ++kind) {
            const std::string suffix = std::string("_") + gameResourceName(kind);
            takeResources[place][kind] =
                crowKey(file, section, "TakeResource", place, suffix.c_str());
        }
    }
    // Cleared after the subject's load, so that no obstacle size of the crow's own remains; the
    // places' sizes come in through SetUpPlace.
    obstacleXS = 0;
    obstacleYS = 0;
    return true;
}

gPoint cForesterCrow::Target(int place) const
{
    return place >= 0 && place < kCrowPlaces ? targets[place] : gPoint{0, 0};
}

bool cForesterCrow::HasPlace(int place) const
{
    // An index outside the places also gives (0, 0) and so counts as no place. The loops over the
    // places stop at the first one without a target, so a place behind a gap is not used.
    const gPoint target = Target(place);
    return target.x != 0 || target.y != 0;
}

void cForesterCrow::SetUpPlace(int place)
{
    // An index outside the places clears the rectangle and the cost instead of reading past the
    // arrays.
    const bool inside = place >= 0 && place < kCrowPlaces;
    obstacleX = inside ? obstacleDeltas[place].x : 0;
    obstacleY = inside ? obstacleDeltas[place].y : 0;
    obstacleXS = inside ? obstacleSizes[place].x : 0;
    obstacleYS = inside ? obstacleSizes[place].y : 0;
    operationTable.costs[OperationKind::Repair] =
        inside ? takeResources[place] : Game::cResources{};
}

void cForesterCrow::MarkPlace(int place, bool set)
{
    // Overwrites the current obstacle fields and cost as a side effect; a caller that needs
    // another place afterwards must call SetUpPlace again.
    SetUpPlace(place);
    SetFlag(OBJECT_OBSTACLE, set);
    if (!gPathFinder)
        return;
    const int px = static_cast<int>(x) + obstacleX;
    const int py = static_cast<int>(y) + obstacleY;
    // The sizes are half extents: a crow at (100, 100) with offset (10, 0) and size (40, 20) marks
    // (70, 80) to (150, 120). Lifting the block computes the same area again, so the place's
    // values and the crow's position must not change in between.
    gPathFinder->MarkAreaBeside(gPoint{px - obstacleXS, py - obstacleYS},
                                gPoint{px + obstacleXS, py + obstacleYS}, id, set,
                                obstacleLayer);
}

void cForesterCrow::Perch()
{
    stage = 0;
    SetAnimation(CROW_SLOT_PERCHED, false);
    const int runs = kCrowPerchRunsMin + Random::getPeriod(0, kCrowPerchRunsExtra, false);
    // The wait is a whole number of runs, so the fidget follows the end of a perch run: a slot of
    // 1000 ms waits 7000 to 15000 ms.
    obstacleRunTimer(waitTimer, creatureSlotLength(*this, CROW_SLOT_PERCHED) * runs);
}

void cForesterCrow::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    if (!HasPlace(0))
        Close();
    operationTable.costs[OperationKind::Repair] = takeResources[0];
    for (int place = 0; place < kCrowPlaces && HasPlace(place); ++place)
        MarkPlace(place, true);
    // The loop leaves the fields at the last place it marked. Without this call a crow with three
    // places would ask the cost of place 2 for its first order.
    SetUpPlace(0);
    Perch();
}

StartAnswer cForesterCrow::TryStartOperation(bool byPlayer)
{
    // Repair is the operation whose cost SetUpPlace exchanges, which ties each order to the
    // current place.
    return creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kCrowWalkAction,
                                 kCrowWorkAction, kCrowReleaseMode);
}

bool cForesterCrow::WantsWorkerFromHome()
{
    return true;
}

// Only the cost is filled in; the gain and the third output are left as the caller passed them.
bool cForesterCrow::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                     Game::cResources*)
{
    return creatureRepairCost(*this, cost);
}

void cForesterCrow::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

bool cForesterCrow::OnOperationComplete()
{
    const bool answer = cSubjectObject::OnOperationComplete();
    if (!gPathFinder)
        return answer;
    // Ends the change between perch and fidget, which would otherwise go on from the running wait.
    waitTimer.Stop();
    // Closed for the length of the flight; ArriveAtPlace clears the flag again only when another
    // place follows.
    Close();
    cPath path;
    const gPoint from{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    // The path starts at the crow's own position on every flight, not at the last target, because
    // the object itself stays where it is. An empty path starts no flight.
    if (gPathFinder->FindPath(&path, from, Target(placeIndex), kCrowPathMode, nullptr) &&
        path.Count() > 0)
        StartFlight(path);
    // Posted whether or not a path was found, with the crow's own position.
    gamePostEvent(GameEvent::ForesterCrowFlew, [&](Game::cEvent& e) {
        e.objectId = id;
        e.nameId = nameId;
        e.typeId = typeId;
        e.subTypeId = subTypeId;
        e.x = from.x;
        e.y = from.y;
    });
    return true;
}

void cForesterCrow::StartFlight(const cPath& path)
{
    // From here on Update steps the walker, and Draw shows the bird at the walker's point besides
    // the object at home.
    stage = 2;
    SetAnimation(CROW_SLOT_HOME_IN_FLIGHT, false);
    walker.Start(*this, path);
    StartEffect(0);
    PlaySound("RavenStart");
}

void cForesterCrow::ArriveAtPlace()
{
    StopEffect(0);
    if (gMap) {
        // One effect where the bird lands, the other at home, where the perched crow shows again.
        gMap->SpawnEffect("ForesterCrowStop", layer + 1, -1, crowRounded(walker.GetPosition()));
        gMap->SpawnEffect("ForesterCrowRespawn", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
    // Must come before the index moves on, since it needs the rectangle of the place just reached.
    MarkPlace(placeIndex, false);
    obstaclePostNamedEvent(GameEvent::DrivenAway, *this);
    ++placeIndex;
    // After the last place the crow stays closed and only perches and fidgets: with three places
    // the index reaches 3, with two it stops at 2, where the target is (0, 0).
    if (placeIndex < kCrowPlaces && HasPlace(placeIndex)) {
        closed = false;
        SetUpPlace(placeIndex);
    }
    Perch();
    PlaySound("RavenOpen");
}

bool cForesterCrow::Update(int dt)
{
    if (stage == 2) {
        if (walker.Step(*this, dt) == WalkerStep::Ended)
            ArriveAtPlace();
        // Reached in the landing step too, although ArriveAtPlace has already reset the stage, so
        // the landing point is also revealed. The comparison is strict: the fog opens from level 6
        // on.
        if (cProfile::Instance()->GetCurrentLevel() > kCrowFogLevelAbove && gFog) {
            const gPointF bird = walker.GetPosition();
            gFog->RevealEllipse(true, crowRounded(gPointF{bird.x + gameSideOffset(), bird.y}),
                                kCrowFogRadius, kCrowFogRadius);
        }
    }
    return cSubjectObject::Update(dt);
}

bool cForesterCrow::UpdateAnimation(int dt)
{
    const bool fired = cSubjectObject::UpdateAnimation(dt);
    if (stage == 2)
        walker.AdvanceOwn(*this, dt);
    // Each stage starts the wait for the next one: the end of the perch starts one run of the
    // fidget, and the end of the fidget perches again with a newly drawn wait.
    if (waitTimer.Update(dt)) {
        if (stage == 0) {
            stage = 1;
            SetAnimation(CROW_SLOT_FIDGET, false);
            obstacleRunTimer(waitTimer, creatureSlotLength(*this, CROW_SLOT_FIDGET));
        } else if (stage == 1) {
            Perch();
        }
    }
    return fired;
}

void cForesterCrow::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (stage == 2 && effects[0]) {
        // The flight's particles are born where the bird flies (the subject's draw renders them).
        const gPointF bird = walker.GetPosition();
        effects[0]->SetPosition(bird.x + static_cast<float>(gameSideOffset() + context->x),
                                bird.y + static_cast<float>(context->y));
    }
    cSubjectObject::Draw(context);
    // Drawn after the subject, so the bird lies over the object that stays at home.
    if (stage == 2)
        walker.DrawOwn(*this, context);
}

void cForesterCrow::EditSupportPoint(int key, gPoint mapPoint)
{
    cSubjectObject::EditSupportPoint();
    // Key '2' sets targets[1]. A point at (0, 0) would remove the place, as HasPlace reads it as
    // empty.
    if (key >= '1' && key < '1' + kCrowPlaces)
        targets[key - '1'] = mapPoint;
}

void cForesterCrow::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1))
        return;
    const int dx = gameSideOffset() + context->x;
    const int dy = context->y;
    gPoint from{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    // The lines link the crow to target 0 and then each target to the next, which shows the order
    // of the places; the flights themselves all start at the crow.
    for (int place = 0; place < kCrowPlaces && HasPlace(place); ++place) {
        const gPoint to = targets[place];
        grDrawLine(from.x + dx, from.y + dy, to.x + dx, to.y + dy, kCrowDebugColour);
        grFillRect(to.x + dx - 4, to.y + dy - 4, to.x + dx + 4, to.y + dy + 4, kCrowDebugColour);
        from = to;
    }
}

} // namespace Map
