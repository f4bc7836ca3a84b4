// The falling obstacle: the wait for its bonus, the fall, the block and the squid.
#include "game/objects/obstacles/cFallingObstacle.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>
#include <cstring>

namespace Map {

namespace {

// Takes one obstacle through fallState with a single timer, which first measures the wait after
// the bonus and then the length of the fall. OnEvent decides whether the wait or the fall starts,
// Update acts on the timer's end according to fallState, and OnWorkerArrived closes the sequence.
// State and timer therefore have to be changed together. The repair itself is left to
// cBrokenPathPatch, whose version of the overridden methods is called along the way.
constexpr int kSquidWorkAction = 9;

} // namespace

bool cFallingObstacle::IsSquid() const
{
    return std::strcmp(subType.c_str(), "squidwardobstacle") == 0;
}

bool cFallingObstacle::LoadFromIni(const char* file, const char* section)
{
    if (!cBrokenPathPatch::LoadFromIni(file, section))
        return false;
    targetTag.Set(iniGetString(file, section, "targetTag", ""));
    SetDeletingBonus(iniGetString(file, section, "DeletingBonus", ""));
    return true;
}

// Text and id are set together because the event and landing code test only the id; changing the
// text alone would leave the old bonus in force. Null is stored as empty text.
void cFallingObstacle::SetDeletingBonus(const char* text)
{
    deletingBonus.Set(text ? text : "");
    deletingBonusId = mapNameId(deletingBonus.c_str());
}

void mapSubscribeFallEvents(Game::cEventRegistry* registry, cBrokenPathPatch* object)
{
    // The qualified name runs the patch's own registration and bypasses the virtual override. A
    // plain call would enter the override that called this function and recurse without end.
    object->cBrokenPathPatch::RegisterInLists(registry);
    if (!registry)
        return;
    registry->Subscribe(GameEvent::ObjectGathered, object);
    registry->Subscribe(GameEvent::DrumsStarted, object);
    registry->Subscribe(GameEvent::ObjectRemoved, object);
}

void cFallingObstacle::RegisterInLists(Game::cEventRegistry* registry)
{
    mapSubscribeFallEvents(registry, this);
}

void cFallingObstacle::OnEvent(const Game::cEvent& event)
{
    cBrokenPathPatch::OnEvent(event);
    // FallByBonus sets this flag, so a second bonus event cannot restart the wait.
    if (fallStarted)
        return;
    // Name id 0 (no name) matches nothing, for either name.
    const int32_t targetId = mapNameId(targetTag.c_str());
    // Tested before the bonus: if both keys hold the same name, its removal releases the obstacle
    // and does not drop it.
    if (event.type == GameEvent::ObjectRemoved && targetId != 0 && event.nameId == targetId) {
        if (fallState == FALL_WAITING)
            SetObstacle(false);
        released = true;
        return;
    }
    if ((event.type == GameEvent::ObjectRemoved || event.type == GameEvent::ObjectGathered) &&
        deletingBonusId != 0 && event.nameId == deletingBonusId && !released) {
        FallByBonus();
        return;
    }
    if (event.type == GameEvent::DrumsStarted && nameId != 0 && event.nameId == nameId) {
        StartFall();
        PlaySound("StalactiteLava");
    }
}

// Nothing is shown yet. fallState stays FALL_WAITING, which tells Update that the next expiry has
// to call StartFall, while the path is blocked from the start of the wait.
void cFallingObstacle::FallByBonus()
{
    const int32_t targetId = mapNameId(targetTag.c_str());
    gamePostEvent(GameEvent::ObstacleFell, [&](Game::cEvent& e) { e.nameId = targetId; });
    fallStarted = true;
    fallTimer.SetPeriod(kFallDelayMs);
    fallTimer.Start(0);
    SetObstacle(true);
}

void cFallingObstacle::StartFall()
{
    SetHidden(false);
    SetAnimation(0, false);
    if (IsSquid())
        StartEffect(0);
    fallState = FALL_FALLING;
    // Read after SetAnimation has chosen slot 0, so that the timer takes its length from the
    // falling animation.
    fallTimer.SetPeriod(CurrentPlayer().timer.period);
    fallTimer.Start(0);
}

void cFallingObstacle::OnLevelLoaded()
{
    cBrokenPathPatch::OnLevelLoaded();
    SetHidden(true);
    SetFlag(OBJECT_CLICKABLE, false);
    if (IsSquid()) {
        workAction = kSquidWorkAction;
        if (effects[0])
            effects[0]->Delete();
        effects[0] = new FxManager::cSimplePyro("Squid");
        // The casts drop the fraction: an x of 120.7 places the effect at 120.
        effects[0]->SetPosition(static_cast<float>(static_cast<int32_t>(x)),
                                static_cast<float>(static_cast<int32_t>(y)));
    }
}

bool cFallingObstacle::Update(int dt)
{
    // Example with an 800 ms animation: the expiry 1000 ms after the bonus finds FALL_WAITING and
    // starts the fall, which sets the timer to 800 ms; the expiry at about 1800 ms finds
    // FALL_FALLING and lands the obstacle.
    if (fallTimer.Update(dt)) {
        if (fallState == FALL_FALLING) {
            if (deletingBonusId != 0) {
                SetFlag(OBJECT_CLICKABLE, true);
                fallState = FALL_LYING;
                SetAnimation(1, false);
                SetObstacle(true);
            } else {
                SetObstacle(false);
                fallState = FALL_HARMLESS;
            }
        } else if (fallState == FALL_WAITING) {
            StartFall();
            PlaySound(IsSquid() ? "SquidwardObstacle" : "StalactiteRoad");
        }
    }
    return cBrokenPathPatch::Update(dt);
}

bool cFallingObstacle::OnWorkerArrived(int32_t personId)
{
    const bool taken = cBrokenPathPatch::OnWorkerArrived(personId);
    if (IsSquid())
        StopEffect(0);
    // Set whatever the patch answered; the answer is only passed on.
    fallState = FALL_WORKED;
    return taken;
}

void cFallingObstacle::Draw(const sDrawContext* context)
{
    if (fallState == FALL_WAITING || !context)
        return;
    cBrokenPathPatch::Draw(context);
    // Position is rounded before the whole-number offsets are added: with no side offset, x 100.6,
    // context x 10 and boundX 5 give 101 + 10 + 5 = 116.
    DrawSign(gPoint{static_cast<int32_t>(std::lround(gameSideOffset() + x)) + context->x + boundX,
                    static_cast<int32_t>(std::lround(y)) + context->y + boundY});
}

} // namespace Map
