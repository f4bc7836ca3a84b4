// The person walking a path: the start of a walk, the segments, the effective speed and the
// walking step.
#include "game/map/cPerson.h"

#include "game/map/mapDirection.h"
#include "game/rules/cEventRegistry.h"

#include <cmath>

namespace Map {

namespace {

constexpr float kWalkRagnarRunFactor = 0.4f;
constexpr float kWalkSuperMoveFactor = 0.6f;
constexpr float kWalkHeavyKindFactor = 0.7f;

} // namespace

float cPerson::EffectiveSpeed() const
{
    float factor = 1.0f;
    if (action == PersonAction::RagnarRun)
        factor = kWalkRagnarRunFactor;
    else if (action == PersonAction::SuperMove)
        factor = kWalkSuperMoveFactor;
    else if (kind == mapPersonKindId(PersonKind::Aquaman) ||
             kind == mapPersonKindId(PersonKind::Dragon))
        factor = kWalkHeavyKindFactor;
    return speedScale * speed * factor;
}

void cPerson::WalkTo(const cPath& points, int32_t targetId, bool goingHome, float walkSpeed)
{
    target = targetId;
    walkSpeedFactor = 1.0f;
    if (walkSpeed != 0.0f)
        speed = walkSpeed;
    state = goingHome ? PersonState::WalkingHome : PersonState::Walking;
    follower.Start(EffectiveSpeed(), points);
    EnterSegment(true);
    gamePostEvent(GameEvent::PersonStartsWalk, [this, goingHome](Game::cEvent& e) {
        e.objectId = id;
        e.typeId = kind;
        e.param0 = goingHome ? 1 : 0;
    });
}

void cPerson::EnterSegment(bool first)
{
    if (!follower.HasSegment())
        return; // a path of one point: nothing to face
    const gPoint vector = follower.GetDirection();
    const int d = mapDirectionFromVector(static_cast<float>(vector.x), static_cast<float>(vector.y));
    if (first) {
        if (!climbing)
            SetActionAnimation(action, d, 0);
    } else if (d != direction) {
        SetActionAnimation(action, d, Player(action, direction).GetFrame());
    }
    direction = climbing ? ladderDirection : d;
    walkedDistance += follower.SegmentLength();
}

gPointF cPerson::GetWalkDirection() const
{
    if (state != PersonState::Walking && state != PersonState::WalkingHome)
        return gPointF{};
    const gPoint vector = follower.GetDirection();
    const float length = std::sqrt(static_cast<float>(vector.x) * static_cast<float>(vector.x) +
                                   static_cast<float>(vector.y) * static_cast<float>(vector.y));
    if (length <= 0.0f)
        return gPointF{};
    return gPointF{static_cast<float>(vector.x) / length, static_cast<float>(vector.y) / length};
}

void cPerson::UpdateWalk(int dt)
{
    if (kind == mapPersonKindId(PersonKind::Aquaman)) {
        const gPointF point = follower.GetPosition();
        gamePostEvent(GameEvent::AquamanMoved, [point](Game::cEvent& e) {
            e.param0 = static_cast<int32_t>(point.x);
            e.param1 = static_cast<int32_t>(point.y);
        });
    } else {
        CheckLadders();
        CheckRopes();
        CheckPortals();
    }
    CheckTeleporters();
    CheckWindHoles();
    CheckCatchers();
    if (state != PersonState::Walking && state != PersonState::WalkingHome)
        return; // a catcher holds the person
    follower.SetSpeed(EffectiveSpeed());
    gamePostEvent(GameEvent::PersonWalkedStep,
                  [this](Game::cEvent& e) { e.param0 = static_cast<int32_t>(speed * 1000.0f); });
    const bool reached = follower.Advance(static_cast<float>(dt));
    // A link that holds the person keeps it where the link put it.
    if (follower.points.Count() > 0 && !HeldByLink())
        SetPosition(follower.GetPosition());
    if (!reached)
        return;
    if (follower.ended)
        ResetAction();
    else
        EnterSegment(false);
}

} // namespace Map
