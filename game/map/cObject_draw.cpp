// The map object base: drawing the current frame, the highlight overlay and the debug marks.
#include "game/map/cObject.h"

#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/app/appDebugText.h"
#include "engine/graphics/grDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Map {

namespace {

// The object's map position on the game screen: the side offset added, rounded.
gPoint objectScreenPoint(float x, float y, const sDrawContext& context)
{
    return gPoint{static_cast<int>(std::lrintf(static_cast<float>(gameSideOffset()) + x)) +
                      context.x,
                  static_cast<int>(std::lrintf(y)) + context.y};
}

} // namespace

void cObject::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const bool inRange = currentAnim >= 0 && currentAnim < kObjectAnimSlots;
    // An animation index outside the slots draws with no offset instead of reading past
    // animDeltas.
    const gPoint offset = inRange ? animDeltas[currentAnim] : gPoint{};
    DrawFrame(context, &CurrentPlayer(), offset.x, offset.y);
}

// Works out where, how large and how opaque a frame is drawn, without changing the object.
// DrawFrame uses the one result for both the frame and its highlight, so the two line up.
sFramePlacement cObject::GetFramePlacement(const sDrawContext& context, int offsetX,
                                           int offsetY) const
{
    sFramePlacement placement;
    // A fading object takes its opacity from the timer alone and ignores the context's alpha. With
    // period 100 and value 25 it is (1 - 0.25) * 255, cut to 191. A zero period gives 255 and
    // avoids the division by zero.
    if (fading)
        placement.alpha =
            fadeTimer.period == 0
                ? 255
                : static_cast<int32_t>((1.0f - static_cast<float>(fadeTimer.value) /
                                                   static_cast<float>(fadeTimer.period)) *
                                       255.0f);
    else
        placement.alpha = context.alpha;
    placement.point = objectScreenPoint(x, y, context);
    // The frame offset grows with the object's own scale but not with the context's: offset 10 at
    // objectScale 1.5 moves the point by 15. The cast cuts toward zero, so -1.5 becomes -1.
    placement.point.x += static_cast<int>(static_cast<float>(offsetX) * objectScale);
    placement.point.y += static_cast<int>(static_cast<float>(offsetY) * objectScale);
    placement.scaleX = context.scaleX * objectScale;
    placement.scaleY = context.scaleY * objectScale;
    return placement;
}

void cObject::DrawFrame(const sDrawContext* context, Core::cAnimationPlayer* player, int offsetX,
                        int offsetY)
{
    if (!mapContextUsable(context) || !player)
        return;
    const sFramePlacement placement = GetFramePlacement(*context, offsetX, offsetY);
    // The flip is set on the caller's player only for this draw. The flags are put back at the
    // end, otherwise the mirroring would stay on the player for later draws.
    const uint8_t savedFlags = player->flags;
    if (isFlipX)
        player->flags |= Core::ANIM_FLIP_X;
    player->DrawScaledAlpha(placement.point, placement.alpha, placement.scaleX, placement.scaleY);
    // The overlay is a second draw of the player over the first, made only when the context is
    // fully opaque and the player is not additive.
    if (IsHighlighted() && context->alpha == 255 && !(player->flags & Core::ANIM_ADDITIVE)) {
        Core::sAnimationDrawParams params;
        params.position = &placement.point;
        params.state = drawState;
        params.color = overlayColor;
        params.frame = -1;
        params.scaleX = placement.scaleX;
        params.scaleY = placement.scaleY;
        player->DrawWithTransform(params);
    }
    player->flags = savedFlags;
}

void cObject::DrawDebug(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint p = objectScreenPoint(x, y, *context);
    if (debugDraw & 1) {
        const uint32_t colour = HasFlag(OBJECT_HOVERED) ? 0x64FFFFFFu : 0xFFFFFFFFu;
        // boundXS and boundYS are half sizes around the centre: boundX 10 with boundXS 20 spans
        // from -10 to 30 relative to the object.
        grDrawRect(p.x + boundX - boundXS, p.y + boundY - boundYS, p.x + boundX + boundXS,
                   p.y + boundY + boundYS, colour);
    }
    if ((debugDraw & 2) || gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Support_Point)) {
        // The count comes from level data and may exceed the array, so it is capped; a negative
        // count draws nothing.
        const int count = std::min(supportsAmount, kObjectSupports);
        for (int i = 0; i < count; ++i) {
            const gPoint s{p.x + supports[i].x, p.y + supports[i].y};
            grDrawRect(s.x - 4, s.y - 4, s.x + 4, s.y + 4, 0xFFFF0000u);
        }
    }
    if ((debugDraw & 4) || gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Id)) {
        grFillRect(p.x, p.y, p.x + 30, p.y + 20, 0xFFFFFFFFu);
        // Sixteen characters hold the longest 32-bit id, eleven with its sign, and the closing
        // zero.
        char text[16];
        std::snprintf(text, sizeof text, "%d", id);
        appDrawDebugText(p.x + 5, p.y + 2, text, 0xFF000000u);
    }
    if (gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Fog_Area) &&
        HasFlag(OBJECT_FOG_AREA)) {
        for (int i = 0; i < 200; ++i) {
            // The angle reaches 6.28, about one full turn, at i = 100, so the 200 marks go round
            // twice. Separate radii for x and y make the outline an ellipse.
            const float a = static_cast<float>(i) / 100.0f * 2.0f * 3.14f;
            const int cx = p.x + fogAreaDeltaX +
                           static_cast<int>(std::lrintf(fogAreaRadius * std::cos(a)));
            const int cy = p.y + fogAreaDeltaY +
                           static_cast<int>(std::lrintf(fogAreaRadius2 * std::sin(a)));
            grFillRect(cx - 2, cy - 2, cx + 2, cy + 2, 0xFFFF0000u);
        }
    }
}

} // namespace Map
