// The darkness swarm (see cDarkness.h).
#include "game/fx/cDarkness.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>

namespace Fx {

namespace {

// r / 32768 from the logged game stream: a fraction in [0, 1).
float darknessFraction()
{
    return Random::getf(1.0f, false);
}

// The vector scaled to length 1; a vector without length stays as it is.
void darknessNormalise(float& vx, float& vy)
{
    // The zero test guards the divisions below.
    const float length = std::sqrt(vx * vx + vy * vy);
    if (length == 0.0f)
        return;
    vx /= length;
    vy /= length;
}

} // namespace

int32_t fxDarknessSlot(float vx, float vy)
{
    int32_t slot = 0;
    // Mostly vertical means at least three times as much y as x: (0.1, 0.5) gives slot 1, as y
    // grows downwards.
    if (std::fabs(vx) * 3.0f <= std::fabs(vy))
        slot = vy > 0.0f ? 1 : 2;
    float nx = vx;
    float ny = vy;
    darknessNormalise(nx, ny);
    // The diagonal test runs last and overrides the first choice. (0.5, 0.6) has length 0.78 and
    // becomes (0.64, 0.77), a difference of 0.13, so slot 4. A zero velocity ends in slot 3.
    if (std::fabs(std::fabs(nx) - std::fabs(ny)) < 0.3f)
        slot = vy > 0.0f ? 4 : 3;
    return slot;
}

cDarkness::cDarkness()
{
    SetFlag(Map::OBJECT_CLICKABLE, false);
}

void cDarkness::OnEvent(const Game::cEvent& event)
{
    cObject::OnEvent(event);
    if (event.type == GameEvent::AquamanMoved)
        target = gPoint{event.param0, event.param1};
}

bool cDarkness::LoadFromIni(const char* file, const char* section)
{
    // When the base fails, the fields and the creatures stay as they were.
    if (!cObject::LoadFromIni(file, section))
        return false;
    // Records beyond the 100 are never walked.
    amount = std::clamp(iniGetInt(file, section, "amount", 0), 0, kDarknessCreatures);
    radius = Core::LimitCoord(iniGetInt(file, section, "radius", 0));
    radiusInner = Core::LimitCoord(iniGetInt(file, section, "radiusinner", 0));
    // Distances a step: within the window range, so the creatures stay near it.
    const float fastest = static_cast<float>(Core::kCoordMax);
    // Nothing puts the two speeds in order; Turn interpolates from one to the other, so a minimum
    // above the maximum still gives a speed between them.
    minSpeed = std::clamp(iniGetFloat(file, section, "minspeed", 0.0f), -fastest, fastest);
    maxSpeed = std::clamp(iniGetFloat(file, section, "maxspeed", 0.0f), -fastest, fastest);
    // Comes last because the placement uses the amount and the radii just read.
    PlaceCreatures();
    return true;
}

void cDarkness::PlaceCreatures()
{
    constexpr float kPi = 3.14f;
    // The order and number of draws in this loop matter: they come from a shared stream, so moving
    // one changes the values that follow.
    for (int j = 0; j < kDarknessCreatures; ++j) {
        sCreature& c = creatures[j];
        float angle = 0.0f;
        // The creatures in use are spaced evenly: an amount of 4 gives the angles -3.14, -1.57, 0
        // and 1.57.
        if (j < amount)
            angle = static_cast<float>(j) / static_cast<float>(amount) * kPi * 2.0f - kPi;
        // A fraction of 0 lies on the outer radius and larger ones move inwards: radii 100 and 40
        // with a fraction of 0.5 give 70.
        const float distance =
            static_cast<float>(radius) +
            static_cast<float>(radiusInner - radius) * darknessFraction();
        if (j >= amount)
            angle = 6.28f * darknessFraction() - kPi;
        c.x = x + std::cos(angle) * distance;
        c.y = y + std::sin(angle) * distance;
        c.vy = 2.0f * darknessFraction() - 1.0f;
        c.vx = 2.0f * darknessFraction() - 1.0f;
        c.scaleOffset = 0.2f * darknessFraction() - 0.1f;
        c.slot = 0;
        // Lets UpdateAnimation hold the creature in the ring until it flees or the swarm fades.
        c.turning = true;
        c.scale = c.scaleOffset + objectScale;
    }
}

void cDarkness::Turn(sCreature& c, float sign)
{
    const float speed = minSpeed + (maxSpeed - minSpeed) * darknessFraction();
    const float jitterY = 0.8f * darknessFraction() - 0.4f;
    const float jitterX = 0.8f * darknessFraction() - 0.4f;
    float ux = c.x - x;
    float uy = c.y - y;
    darknessNormalise(ux, uy);
    // The jitter bends the line away from the centre, and scaling to length 1 again keeps it from
    // changing the speed. A creature exactly at the centre has no such line and follows the jitter
    // alone.
    float vx = ux + jitterX;
    float vy = uy + jitterY;
    darknessNormalise(vx, vy);
    c.vx = vx * speed * sign;
    c.vy = vy * speed * sign;
}

bool cDarkness::UpdateAnimation(int dt)
{
    // Only the base gets the doubled time; the movement below uses dt itself.
    cObject::UpdateAnimation(dt * 2);
    elapsed += dt;
    // Velocities are per 10 ms, so a dt of 16 moves a creature 1.6 times its velocity.
    const float steps = static_cast<float>(dt) / 10.0f;
    for (int i = 0; i < amount; ++i) {
        sCreature& c = creatures[i];
        // A fading swarm is no longer turned back at the ring's edges, but still flees from the
        // target.
        if (fading)
            c.turning = false;
        c.x += c.vx * steps;
        c.y += c.vy * steps;
        const float fromCentre = std::hypot(c.x - x, c.y - y);
        const float fromTarget =
            std::hypot(c.x - static_cast<float>(target.x), c.y - static_cast<float>(target.y));
        const float inner = static_cast<float>(radiusInner);
        // The ring tests come before the flight test, so a creature that still turns flees only
        // from within the ring. Inside the inner radius it draws a new velocity at each call until
        // it is out.
        if (c.turning && fromCentre <= inner) {
            Turn(c, 1.0f);
        } else if (c.turning && fromCentre > static_cast<float>(radius)) {
            Turn(c, -1.0f);
        } else if (fromTarget <= inner) {
            // Flees at the doubled speed and never turns back.
            c.turning = false;
            const float speed =
                2.0f * minSpeed + (2.0f * maxSpeed - 2.0f * minSpeed) * darknessFraction();
            float ux = c.x - static_cast<float>(target.x);
            float uy = c.y - static_cast<float>(target.y);
            darknessNormalise(ux, uy);
            c.vx = ux * speed;
            c.vy = uy * speed;
        } else {
            // The velocity is unchanged, so the slot and the mirroring still fit.
            continue;
        }
        // Computed afresh from the offset, so the sign of the previous direction does not carry
        // over.
        c.scale = c.scaleOffset + objectScale;
        if (c.vx < 0.0f)
            c.scale = -c.scale;
        c.slot = fxDarknessSlot(c.vx, c.vy);
        currentAnim = c.slot;
        Core::cAnimationPlayer& player = CurrentPlayer();
        // Creatures with the same slot share one animation, so a running one is not started again.
        if (player.timer.IsStopped())
            player.Start(0);
    }
    return false;
}

bool cDarkness::Update(int dt)
{
    cObject::Update(dt);
    return false;
}

void cDarkness::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    int32_t alpha = 255;
    // With a period of 0 the division is skipped and the alpha stays 255. A value of 300 out of
    // 1000 gives 0.7 x 255, cut to 178.
    if (fading && fadeTimer.period != 0)
        alpha = static_cast<int32_t>((1.0f - static_cast<float>(fadeTimer.value) /
                                                 static_cast<float>(fadeTimer.period)) *
                                     255.0f);
    const float side = static_cast<float>(gameSideOffset());
    for (int i = 0; i < amount; ++i) {
        const sCreature& c = creatures[i];
        const gPoint point{static_cast<int>(std::lrintf(side + c.x)) + context->x,
                           static_cast<int>(std::lrintf(c.y)) + context->y};
        // The signed scale mirrors the picture sideways, while the absolute one keeps it upright.
        anims[c.slot].DrawScaledAlpha(point, alpha, c.scale, std::fabs(c.scale));
    }
}

bool cDarkness::OnClick(bool byPlayer)
{
    (void)byPlayer;
    return false;
}

void cDarkness::RegisterInLists(Game::cEventRegistry* registry)
{
    if (registry)
        registry->Subscribe(GameEvent::AquamanMoved, this);
}

void cDarkness::OnMouseMove(gPoint point)
{
    (void)point;
}

} // namespace Fx
