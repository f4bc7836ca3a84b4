// Drawing helpers of the decoration objects.
#include "game/fx/fxObjectDraw.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/map/cObject.h"

#include <cmath>

// Converts map positions to screen positions for objects and their effects, adding the side offset
// and the context's shift. Pictures are placed by rounding the object's own coordinates, whereas
// effects get only a whole-pixel shift, because their particles already carry a position.
gPoint fxObjectScreenPoint(const Map::cObject& object, const Map::sDrawContext& context)
{
    // With a side offset of 100, x of 20.6 and a context shift of 3, the sum 120.6 rounds to 121
    // and the result is 124.
    return gPoint{
        static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + object.x)) + context.x,
        static_cast<int>(std::lrintf(object.y)) + context.y};
}

void fxDrawCurrentScaled(Map::cObject& object, const Map::sDrawContext& context, int alpha)
{
    object.CurrentPlayer().DrawScaledAlpha(fxObjectScreenPoint(object, context), alpha,
                                           context.scaleX * object.objectScale,
                                           context.scaleY * object.objectScale);
}

void fxRenderAtMapPoint(FxManager::cSimplePyro* effect, const Map::sDrawContext& context)
{
    fxRenderAtScreenPoint(effect, context, gPoint{gameSideOffset(), 0});
}

void fxRenderAtScreenPoint(FxManager::cSimplePyro* effect, const Map::sDrawContext& context,
                           gPoint shift)
{
    if (!effect)
        return;
    // The move must come before Render, so that the particles are drawn with this frame's shift.
    effect->MoveToPixel(context.x + shift.x, context.y + shift.y);
    effect->Render();
}
