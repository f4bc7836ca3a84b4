// The person drawn: its place on raised points, on the ground and on ladders, the running
// trail, the current player and the path under Game_Map_Show_Path; the trail made at level load.
#include "game/map/cPerson.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"

#include <cmath>
#include <initializer_list>

namespace Map {

namespace {

// Turns the person's map position into a screen point and draws around it in a fixed order:
// running trails, the current player, the bag effect, then the debug path, so that later ones
// cover earlier ones. The climbing fields that bend the position are set by the ladder check, and
// the player is chosen from the action and direction as in UpdateAnimation. The trails are made
// once at level load and reused by each draw.
constexpr int kDrawClimbAbove = 40; // the ladder's top, above the anchor
constexpr int kDrawSuperClimbBelow = 20;

// The levels under water: the current level of the player's current mode.
bool personUnderwaterLevel()
{
    const cProfile* profile = cProfile::Instance();
    if (!profile)
        return false;
    const int level = profile->GetCurrentLevel();
    // Levels 32 and 34 lie between the listed ones but take the ordinary trail.
    return (level >= 5 && level <= 9) || level == 30 || level == 31 || level == 33 ||
           level == 35 || level == 36;
}

} // namespace

void cPerson::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    speed = gWorkerSpeed;
    // An effect that already exists is kept, so a repeated call neither leaks it nor replaces it.
    // The small trail is made only together with a new bubble trail.
    if (!effects[0]) {
        if (personUnderwaterLevel()) {
            effects[0] = new FxManager::cSimplePyro("RunningTrailBubbles");
            if (!smallTrail)
                smallTrail = new FxManager::cSimplePyro("RunningTrailBubblesSmall");
        } else {
            effects[0] = new FxManager::cSimplePyro("RunningTrail");
        }
    }
    StartEffect(0);
}

void cPerson::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context) || carried)
        return;
    gPoint at{static_cast<int32_t>(std::lrintf(x)), static_cast<int32_t>(std::lrintf(y))};
    // Drawing also decides the layer, and TavernTransform later reads it to place its effect. On a
    // raised path point the position is used as it is; on the ground the walk height lifts it, so
    // y 300 with a height of 12 is drawn at 288.
    if (follower.GetLayerHeight() != 0) {
        layer = -1;
    } else {
        layer = 0;
        if (gMap)
            at.y -= static_cast<int32_t>(gMap->GetWalkHeightAt(at));
    }
    // The ladder's anchor replaces x, which keeps the climber on the rungs whatever the path's own
    // x is. Only the start-climb actions fix y too: with an anchor at 200 the person is drawn at
    // 160, or at 220 after SuperMove. The other climbing actions follow the walk's y.
    if (climbing) {
        at.x = ladderAnchorX;
        if (action == PersonAction::StartClimb || action == PersonAction::StartClimbWithBag ||
            action == PersonAction::SuperStartClimb)
            at.y = rememberedAction == PersonAction::SuperMove ? ladderAnchorY + kDrawSuperClimbBelow
                                                              : ladderAnchorY - kDrawClimbAbove;
    }
    const gPoint screen{at.x + gameSideOffset() + context->x, at.y + context->y};

    for (FxManager::cSimplePyro* trail : {effects[0], smallTrail}) {
        if (!trail)
            continue;
        trail->SetPosition(static_cast<float>(screen.x), static_cast<float>(screen.y));
        trail->Render();
    }
    // A person with action None has no body drawn, which is how one inside a teleporter or held by
    // a catcher disappears; the trails above are still rendered.
    if (action != PersonAction::None && appearanceTimer.IsStopped()) {
        const bool stay2 = idleVariation && action == PersonAction::Stay;
        Core::cAnimationPlayer& player = Player(stay2 ? PersonAction::Stay2 : action, direction);
        const sFramePlacement placement = GetFramePlacement(*context, 0, 0);
        player.DrawScaledAlpha(screen, placement.alpha, placement.scaleX, placement.scaleY);
    }
    if (action == PersonAction::MoveWithBag && effects[1]) {
        effects[1]->SetPosition(static_cast<float>(screen.x), static_cast<float>(screen.y));
        effects[1]->Render();
    }
    if (gameDebugSwitch(DebugSwitch::Game_Map_Show_Path) &&
        (state == PersonState::Walking || state == PersonState::WalkingHome))
        follower.DrawDebug(*context);
}

} // namespace Map
