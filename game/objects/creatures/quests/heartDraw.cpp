// Drawing pieces of the heart classes.
#include "game/objects/creatures/quests/heartDraw.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/grDraw.h"
#include "game/map/cSubjectObject.h"
#include "game/map/sDrawContext.h"

#include <cmath>

namespace {
// Stateless helpers that run a fade timer, turn its progress into an opacity and draw map objects
// and debug marks. heartRunFade starts the timer, and either fade function turns the same timer's
// progress into an alpha that heartDrawSubject can take. Slot and target drawing return without
// effect when the context is not usable.
constexpr uint32_t kHeartDebugColour = 0xC8FF4080u;
} // namespace

void heartRunFade(Core::cTimer& timer, int32_t period)
{
    timer.SetPeriod(period);
    timer.flags |= Core::TIMER_KEEP_END;
    timer.Start(0);
}

int32_t heartFadeOutAlpha(const Core::cTimer& timer, bool truncated)
{
    // At progress 0.5 the value is 127.5, which gives 128 when rounded and 127 when truncated.
    const float alpha = (1.0f - timer.GetProgress()) * 255.0f;
    return static_cast<int32_t>(truncated ? alpha : std::lround(alpha));
}

int32_t heartFadeInAlpha(const Core::cTimer& timer)
{
    return static_cast<int32_t>(std::lround(timer.GetProgress() * 255.0f));
}

void heartDrawSubject(Map::cSubjectObject& subject, const Map::sDrawContext& context, int32_t alpha,
                      float scale)
{
    Map::sDrawContext view = context;
    // Alpha replaces the context's value, while the scales multiply: a view scale of 0.5 with
    // scale 2 draws at 1.
    view.alpha = alpha;
    view.scaleX = context.scaleX * scale;
    view.scaleY = context.scaleY * scale;
    // The qualified name bypasses virtual dispatch, so an overriding Draw can call this helper
    // without recursing into itself.
    subject.cSubjectObject::Draw(&view);
}

void heartDrawSlot(Map::cObject& object, const Map::sDrawContext& context, int slot)
{
    if (slot < 0 || slot >= Map::kObjectAnimSlots || !Map::mapContextUsable(&context))
        return;
    object.DrawFrame(&context, &object.anims[slot], object.animDeltas[slot].x,
                     object.animDeltas[slot].y);
}

void heartDrawTargets(const Map::cObject& object, const Map::sDrawContext& context,
                      const gPoint* points, int count, bool joined)
{
    if (!Map::mapContextUsable(&context) || !(object.debugDraw & 1))
        return;
    const int dx = gameSideOffset() + context.x;
    const int dy = context.y;
    gPoint from{static_cast<int32_t>(object.x), static_cast<int32_t>(object.y)};
    for (int i = 0; i < count; ++i) {
        const gPoint to = points[i];
        if (joined)
            grDrawLine(from.x + dx, from.y + dy, to.x + dx, to.y + dy, kHeartDebugColour);
        grFillRect(to.x + dx - 4, to.y + dy - 4, to.x + dx + 4, to.y + dy + 4, kHeartDebugColour);
        // Advancing the start point makes joined lines a chain from target to target, not a fan
        // from the object.
        from = to;
    }
}
