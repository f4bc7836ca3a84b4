// The flies (see cFlies.h).
#include "game/fx/cFlies.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Fx {

namespace {

// Moves a small swarm of flies stored as offsets from the object's position. LoadFromIni sets how
// many are in use and scatters the records, UpdateAnimation jitters them, and OnMouseMove sets a
// push that Update applies and fades. Both kinds of movement end in Clamp, which holds the offsets
// inside the bound box. Draw adds the object's position to each offset.
constexpr float kFliesScareFade = 0.7f;
constexpr uint8_t kFliesBlend = 0x25; // additive

float fliesWithin(float value, int32_t bound)
{
    // The sign of the bound doesn't matter: 30 and -30 both turn a value of 45 into 30. A bound of
    // 0 pins the value to 0.
    const float limit = static_cast<float>(std::abs(bound));
    return std::max(-limit, std::min(limit, value));
}

} // namespace

cFlies::cFlies()
{
    SetFlag(Map::OBJECT_CLICKABLE, true);
}

bool cFlies::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    // Records beyond the 20 are never walked.
    amount = std::clamp(iniGetInt(file, section, "amount", 0), 0, kFlyRecords);
    iniGetColor(&colour, file, section);
    PlaceFlies();
    return true;
}

void cFlies::PlaceFlies()
{
    // Covers all the records, not just the first amount, so flies brought in by a larger amount
    // already have a place.
    for (sFly& fly : flies) {
        fly.x = static_cast<float>(Random::getPeriod(-boundXS, boundXS, true));
        fly.y = static_cast<float>(Random::getPeriod(-boundYS, boundYS, true));
    }
}

void cFlies::Clamp(sFly& fly) const
{
    fly.x = fliesWithin(fly.x, boundXS);
    fly.y = fliesWithin(fly.y, boundYS);
}

bool cFlies::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    elapsed += dt;
    for (sFly& fly : flies) {
        // A draw from 0 to 2 less 1 gives a step from -1 to 1. The step is per call and isn't
        // scaled by dt.
        fly.x += Random::getf(2.0f, true) - 1.0f;
        fly.y += Random::getf(2.0f, true) - 1.0f;
        Clamp(fly);
    }
    return fired;
}

bool cFlies::Update(int dt)
{
    (void)dt;
    // Faded before use, so one mouse move pushes by 0.7, 0.49, 0.343 and so on, about 2.3 pixels
    // in total.
    scareStrength *= kFliesScareFade;
    for (int i = 0; i < amount; ++i) {
        sFly& fly = flies[i];
        // Away from the mouse: from its point to the fly.
        const float dx = x + fly.x - static_cast<float>(scarePoint.x);
        const float dy = y + fly.y - static_cast<float>(scarePoint.y);
        const float length = std::sqrt(dx * dx + dy * dy);
        // A fly exactly on the mouse point has no direction to flee in, and the division below
        // would be by zero.
        if (length == 0.0f)
            continue;
        // Dividing by the length leaves only the direction: dx 3, dy 4 and strength 0.7 move the
        // fly by 0.42 and 0.56.
        fly.x += dx / length * scareStrength;
        fly.y += dy / length * scareStrength;
        Clamp(fly);
    }
    return false;
}

void cFlies::Draw(const Map::sDrawContext* context)
{
    if (!Map::mapContextUsable(context))
        return;
    const int baseX =
        static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)) + context->x;
    const int baseY = static_cast<int>(std::lrintf(y)) + context->y;
    const Core::cAnimationPlayer& player = anims[0];
    Core::sAnimationDrawParams params;
    params.state = sRenderState(4, 4, 1, kFliesBlend);
    params.color = colour;
    params.frame = -1;
    for (int i = 0; i < amount; ++i) {
        const gPoint point{baseX + static_cast<int>(std::lrintf(flies[i].x)),
                           baseY + static_cast<int>(std::lrintf(flies[i].y))};
        if (!player.sprite) {
            grFillRect(point.x - 1, point.y - 1, point.x + 1, point.y + 1, colour);
            continue;
        }
        // The pointer refers to this pass's local point, so it must be set anew for each fly.
        params.position = &point;
        player.DrawWithTransform(params);
    }
}

bool cFlies::OnClick(bool byPlayer)
{
    (void)byPlayer;
    return false;
}

void cFlies::OnMouseMove(gPoint point)
{
    scareStrength = 1.0f;
    scarePoint = point;
}

} // namespace Fx
