// The path helper's flare: its names, the walk between its two points and its teleporters.
#include "game/map/cPathHelper.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/map/cPathFinder.h"
#include "game/rules/cEventRegistry.h"

#include <cmath>

namespace Map {

namespace {

constexpr const char* kHelperFlareEffect = "TaskFlare";

// Whether the event names the name; an empty name matches no event.
bool helperNameMatches(const gFixedString<100>& name, int32_t eventNameId)
{
    // Names are compared through their ids, and an id of 0 in the event is rejected before the
    // lookup.
    return name.Length() > 0 && eventNameId != 0 && mapNameId(name.c_str()) == eventNameId;
}

// The first teleporter whose hit test takes the point, or null.
cObject* helperTeleporterAt(gPoint point)
{
    // Where several teleporters overlap at the point, the first in query order wins.
    cObjectQuery query("brokenPath", "teleporter");
    while (cObject* object = query.Next())
        if (object->HitTest(point))
            return object;
    return nullptr;
}

} // namespace

cPathHelper::cPathHelper()
{
    SetFlag(OBJECT_CLICKABLE, false);
}

cPathHelper::~cPathHelper()
{
    if (flare)
        flare->Delete();
    flare = nullptr;
}

bool cPathHelper::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    // A missing key leaves the name empty; that helper then takes no points from the map and
    // reacts to no event.
    targetName.Set(iniGetString(file, section, "target", ""));
    arrowName.Set(iniGetString(file, section, "arrow", ""));
    return true;
}

void cPathHelper::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // The points are read once here and reused by later walks, so a walk does not follow an object
    // that moves afterwards. A name that is not found leaves its point unchanged.
    if (targetName.Length() > 0 && arrowName.Length() > 0 && gMap) {
        if (const cObject* targetObject = gMap->FindByName(targetName.c_str()))
            pointA = targetObject->GetSupportPoint(0);
        if (const cObject* arrowObject = gMap->FindByName(arrowName.c_str()))
            pointB = arrowObject->GetSupportPoint(0);
    }
    // The check keeps a repeated call from replacing, and so leaking, the flare already owned.
    if (!flare)
        flare = new FxManager::cSimplePyro(kHelperFlareEffect);
}

void cPathHelper::RegisterInLists(Game::cEventRegistry* registry)
{
    if (!registry)
        return;
    // These are the types that OnEvent's switch handles; a new case there needs its type added
    // here as well.
    for (const int type : {GameEvent::SubjectClicked, GameEvent::DrivenAway,
                           GameEvent::ObjectGathered, GameEvent::ObjectCompleted})
        registry->Subscribe(type, this);
}

void cPathHelper::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    switch (event.type) {
    case GameEvent::ObjectCompleted:
    case GameEvent::ObjectGathered:
    case GameEvent::DrivenAway:
        if (!helperNameMatches(targetName, event.nameId))
            break;
        active = true;
        // Repeating the event during a walk starts over from A and drops a teleporter crossing in
        // progress.
        goingBack = false;
        inTeleporter = false;
        teleporterId = -1;
        WalkBetween(pointA, pointB);
        if (flare)
            flare->Start();
        break;
    case GameEvent::SubjectClicked:
        if (!helperNameMatches(arrowName, event.nameId))
            break;
        // Only the walking stops: Update still advances the flare's effect while the helper is
        // inactive.
        active = false;
        if (flare)
            flare->Stop(false);
        break;
    default:
        break;
    }
}

void cPathHelper::WalkBetween(gPoint from, gPoint to)
{
    cPath path;
    // Without a path finder or a route the path stays empty. The follower then ends at once and
    // would report (0, 0), so the flare is put on the starting point instead.
    if (gPathFinder)
        gPathFinder->FindPath(&path, from, to, PATH_MODE_TERRAIN, nullptr);
    follower.Start(kFlareSpeed, path);
    PlaceFlare(path.Count() > 0 ? follower.GetPosition()
                                : gPointF{static_cast<float>(from.x), static_cast<float>(from.y)});
}

gPointF cPathHelper::FlarePoint() const
{
    // The flare's own position is preferred because a teleporter moves the flare away from the
    // follower's path.
    return flare ? flare->GetPosition() : follower.GetPosition();
}

void cPathHelper::PlaceFlare(gPointF point)
{
    if (flare)
        flare->SetPosition(point.x, point.y);
}

bool cPathHelper::Update(int dt)
{
    if (active) {
        cObject* teleporter = helperTeleporterAt(FlarePoint().Round());
        if (teleporter && !inTeleporter) {
            inTeleporter = true;
            teleporterId = teleporter->id;
            teleportTimer.SetPeriod(kTeleportMs);
            teleportTimer.Start(0);
            // Holds the follower in place during the crossing; SetSpeed is not called again until
            // the flare is out.
            follower.rate = 0.0f;
        } else if (!teleporter && inTeleporter) {
            inTeleporter = false;
            teleporterId = -1;
            // Once the flare stands at the exit, outside any teleporter, it heads for the end of
            // the interrupted path. goingBack is unchanged, so the leg keeps its direction.
            const sPathPoint last =
                follower.points.Count() > 0 ? follower.LastPoint() : sPathPoint{};
            WalkBetween(FlarePoint().Round(), gPoint{last.x, last.y});
        } else if (!inTeleporter) {
            follower.SetSpeed(kFlareSpeed);
        }
        follower.Advance(static_cast<float>(dt));
        // During a crossing the follower still stands at the entrance, and copying its position
        // would pull the flare back from the exit.
        if (!inTeleporter)
            PlaceFlare(follower.GetPosition());
        // At B goingBack turns true and the next walk runs from B to A; at A it turns false again.
        if (follower.ended && !inTeleporter) {
            goingBack = !goingBack;
            WalkBetween(goingBack ? pointB : pointA, goingBack ? pointA : pointB);
        }
        // Runs after the follower's placement so the exit position holds until the next update,
        // which then notices that the teleporter was left. The object is looked up by id, and when
        // none is found the flare stays where it is.
        if (teleportTimer.Update(dt)) {
            const cObject* crossed = gMap ? gMap->FindById(teleporterId) : nullptr;
            if (crossed) {
                const gPoint exit = crossed->GetSupportPoint(0);
                PlaceFlare(gPointF{static_cast<float>(exit.x), static_cast<float>(exit.y)});
            }
        }
    }
    if (flare)
        flare->Update(static_cast<float>(dt));
    return cObject::Update(dt);
}

void cPathHelper::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || !flare)
        return;
    flare->MoveToPixel(gameSideOffset() + context->x, context->y);
    flare->Render();
}

const char* cPathHelper::GetTargetName()
{
    return targetName.c_str();
}
void cPathHelper::SetTargetName(const char* text)
{
    // Null is stored as an empty name. Changing the name alters which events match at once, but
    // pointA keeps its value until OnLevelLoaded runs.
    targetName.Set(text ? text : "");
}
const char* cPathHelper::GetArrowName()
{
    return arrowName.c_str();
}
void cPathHelper::SetArrowName(const char* text)
{
    arrowName.Set(text ? text : "");
}

} // namespace Map
