// The big wolf's drawing: the hunger bar and its marks over the subject's picture.
#include "game/objects/creatures/wild/cBigWolf.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

namespace Map {

namespace {

// Draws the remaining satiety as a bar emptied from the top, with a mark chosen by how far the
// hunger has run. Draw reads hungerTimer and fadeTimer without changing them, so Update alone sets
// the pace. The bar and its mark appear in the two fed stages, while the fading mark depends on
// its own timer and not on the stage.
constexpr float kWolfMarkFirstLimit = 0.33f;
constexpr float kWolfMarkSecondLimit = 0.66f;

} // namespace

gPoint cBigWolf::ScreenPoint(const sDrawContext& context) const
{
    return gPoint{context.x + gameSideOffset() + static_cast<int32_t>(x),
                  context.y + static_cast<int32_t>(y)};
}

void cBigWolf::Draw(const sDrawContext* context)
{
    cSubjectObject::Draw(context);
    if (!mapContextUsable(context))
        return;
    const gPoint origin = ScreenPoint(*context);
    const gPoint markAt{origin.x + animDeltas[WOLF_SLOT_MARK_PLACE].x,
                        origin.y + animDeltas[WOLF_SLOT_MARK_PLACE].y};
    if (stage == BigWolfStage::Fed || stage == BigWolfStage::FedTwice) {
        // A zero period would divide by zero; it counts as no hunger elapsed, giving a full bar
        // and the first mark.
        const bool timed = hungerTimer.period != 0;
        const float elapsed = timed ? static_cast<float>(hungerTimer.value) /
                                          static_cast<float>(hungerTimer.period)
                                    : 0.0f;
        DrawHungerBar(context, 1.0f - elapsed);
        int mark = WOLF_SLOT_MARK + 2;
        if (!timed || elapsed < kWolfMarkFirstLimit)
            mark = WOLF_SLOT_MARK;
        else if (elapsed < kWolfMarkSecondLimit)
            mark = WOLF_SLOT_MARK + 1;
        anims[mark].DrawAtInt(markAt);
    }
    if (!fadeTimer.IsStopped() && fadeTimer.period != 0) {
        // Opacity falls evenly with time: 250 of 1000 ms leaves 0.75, and 191.25 rounds to an
        // alpha of 191.
        const float left = 1.0f - static_cast<float>(fadeTimer.value) /
                                      static_cast<float>(fadeTimer.period);
        const auto alpha = static_cast<int32_t>(std::lround(left * 255.0f));
        anims[WOLF_SLOT_MARK].DrawScaledAlpha(markAt, alpha, objectScale, objectScale);
    }
}

void cBigWolf::DrawHungerBar(const sDrawContext* context, float satiety)
{
    if (!mapContextUsable(context))
        return;
    const gPoint origin = ScreenPoint(*context);
    anims[WOLF_SLOT_BAR_FRAME].DrawAtInt(gPoint{origin.x + animDeltas[WOLF_SLOT_BAR_FRAME].x,
                                                origin.y + animDeltas[WOLF_SLOT_BAR_FRAME].y});
    const Core::cAnimationPlayer& fill =
        anims[satiety < kBigWolfLowSatiety ? WOLF_SLOT_BAR_FILL_LOW : WOLF_SLOT_BAR_FILL];
    if (!fill.sprite)
        return;
    const int w = fill.sprite->GetWidth();
    const int h = fill.sprite->GetHeight();
    // With h 40 and satiety 0.25, 30 rows are cut and the lowest 10 are drawn, 30 pixels below the
    // top.
    const int cut = static_cast<int>(std::lround(static_cast<float>(h) * (1.0f - satiety)));
    if (cut >= h)
        return;
    // Both fills use the normal fill's offset, so changing to the low one does not shift the bar's
    // anchor.
    const int left = origin.x + animDeltas[WOLF_SLOT_BAR_FILL].x - w / 2;
    const int top = origin.y + animDeltas[WOLF_SLOT_BAR_FILL].y - h / 2;
    grDrawSprite(mapDefaultDrawState(), left, top + cut, w, h - cut, fill.sprite, 0, cut, w,
                 h - cut, 0xFFFFFFFFu, fill.GetTime());
}

} // namespace Map
