// The multiplying overlay.
#include "game/fx/cMultiply.h"

#include "core/util/gameScreen.h"

#include <cmath>

namespace Map {

namespace {

// Draws the current animation with a blend that combines its colours with those already on the
// screen. Position is rounded to whole pixels, and of the context only the offset is used, not its
// scales or alpha.
constexpr uint8_t kMultiplyBlend = 0x39; // source: destination colour; destination: source colour

} // namespace

void cMultiply::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point{
        static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)) + context->x,
        static_cast<int>(std::lrintf(y)) + context->y};
    Core::sAnimationDrawParams params;
    params.position = &point;
    params.state = sRenderState(4, 4, 1, kMultiplyBlend);
    params.frame = -1;
    CurrentPlayer().DrawWithTransform(params);
}

} // namespace Map
