// The broken path patch: the walking line and the drawing (turned or flat, the fading broken
// look over the whole one).
#include "game/objects/obstacles/cBrokenPathPatch.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/graphics/grDraw.h"

#include <algorithm>
#include <cmath>

namespace Map {

namespace {

// Draws a patch in its broken, fading or whole look and works out the curve that walkers follow
// across it. Draw chooses DrawTurned or DrawFlat by angle, and for a patch kept after its repair
// both put slot 0 under slot 1 as alpha falls. GetWalkingLine supplies the end points, and
// GetHeightOffsetAt places a point along that line to get its lift. DrawDebug plots the results of
// the same two methods, so its curve follows any change made to them.
constexpr float kPatchFlipTurn = 4.712389f; // 3π/2
constexpr uint32_t kPatchDebugColour = 0xff0000ffu;
constexpr int kPatchDebugSegments = 30;

// Puts the alpha into all four bytes of the colour, so 128 becomes 0x80808080. The clamp comes
// first because a value above 255 would carry from one byte into the next.
uint32_t patchAlphaColour(int32_t alpha)
{
    const uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    return a * 0x01010101u;
}

// A state whose stage-0 colour operation is 1: the player draws with its own.
sRenderState patchOwnState()
{
    sRenderState state = mapDefaultDrawState();
    state.colorOp = 1;
    return state;
}

} // namespace

void cBrokenPathPatch::GetWalkingLine(gPointF* a, gPointF* b) const
{
    // Screen y grows downwards, hence the opposite signs of the sine terms. With centre (100, 50),
    // half length 40 and theta 0, A is (60, 50) and B is (140, 50); a flip then turns the line
    // upright, with A at (100, 10) and B at (100, 90). Either pointer may be null.
    float theta = angle + imageAngle;
    if (isFlipX)
        theta += kPatchFlipTurn;
    const float cx = static_cast<float>(static_cast<int32_t>(x) + boundX);
    const float cy = static_cast<float>(static_cast<int32_t>(y) + boundY);
    const float half = static_cast<float>(boundXS);
    if (a)
        *a = gPointF{cx - half * std::cos(theta), cy + half * std::sin(theta)};
    if (b)
        *b = gPointF{cx + half * std::cos(theta), cy - half * std::sin(theta)};
}

float cBrokenPathPatch::GetHeightOffsetAt(gPoint point)
{
    if (heightMax == 0)
        return 0.0f;
    gPointF a;
    gPointF b;
    GetWalkingLine(&a, &b);
    const float ux = b.x - a.x;
    const float uy = b.y - a.y;
    const float lengthSquared = ux * ux + uy * uy;
    if (lengthSquared == 0.0f)
        return 0.0f; // no line to walk along
    // The share of the way from A to B, found by projecting the point onto the line: 0 at A, 1 at
    // B, and outside that range beyond the ends.
    const float t = ((static_cast<float>(point.x) - a.x) * ux +
                     (static_cast<float>(point.y) - a.y) * uy) /
                    lengthSquared;
    // Points far along a short line lie far outside the arch: the offset stays a coordinate.
    const float reach = static_cast<float>(Core::kCoordMax);
    // A parabola that is zero at both ends and peaks at half of heightMax. With heightMax 40 it
    // gives 20 at t = 0.5 and 15 at t = 0.25. Past the ends the sign turns: t = 1.5 gives -60.
    const float height =
        std::clamp(2.0f * static_cast<float>(heightMax) * t * (1.0f - t), -reach, reach);
    return isConvex ? height : -height;
}

void cBrokenPathPatch::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    for (Core::cAnimationPlayer& player : anims) {
        // Set on every slot, because a fade draws two of them and both must be mirrored alike.
        player.SetFlag(Core::ANIM_FLIP_X, isFlipX);
        player.SetFlag(Core::ANIM_STICK_ON_END, (player.flags & Core::ANIM_STICK_ON_END) != 0);
    }
    if (angle != 0.0f)
        DrawTurned(context);
    else
        DrawFlat(context);
}

void cBrokenPathPatch::DrawTurned(const sDrawContext* context)
{
    const gPointF point{
        static_cast<float>(gameSideOffset() + static_cast<int32_t>(x) + context->x),
        static_cast<float>(static_cast<int32_t>(y) + context->y)};
    const sRenderState own = patchOwnState();
    // The whole look goes first so that the broken one fades out above it. AppearAlpha scales
    // both, so a patch that is still appearing keeps the balance between them.
    if (isBroken && isDrawAfterRepair && alpha < 255)
        anims[0].DrawTransformed(point, own, patchAlphaColour(AppearAlpha(255 - alpha)),
                                 objectScale, 0, -1, angle);
    Core::cAnimationPlayer& current = CurrentPlayer();
    current.DrawTransformed(point, own, patchAlphaColour(AppearAlpha(alpha)), objectScale, 0, -1,
                            angle);
    // The highlight waits until alpha is back at 255, since a full-strength overlay would cover
    // the fade.
    if (IsHighlighted() && alpha == 255)
        current.DrawTransformed(point, drawState, overlayColor.argb, objectScale, 0, -1, angle);
    // This path does not go through the subject's Draw, so the sign and the first effect are drawn
    // here.
    DrawSign(gPoint{static_cast<int>(point.x), static_cast<int>(point.y)});
    if (effects[0])
        effects[0]->Render();
}

void cBrokenPathPatch::DrawFlat(const sDrawContext* context)
{
    sDrawContext faded = *context;
    if (isBroken) {
        if (isDrawAfterRepair && alpha < 255) {
            // The whole look under the fading broken one (the players keep their time).
            currentAnim = 0;
            // With alpha 183 the whole look is drawn at 72 and the broken one over it at 183.
            // currentAnim goes back to 1 afterwards, the slot a broken patch is expected to hold.
            faded.alpha = AppearAlpha(255 - alpha);
            cSubjectObject::Draw(&faded);
            currentAnim = 1;
        }
        faded.alpha = AppearAlpha(alpha);
        // A whole patch without isDrawAfterRepair matches neither branch and draws nothing.
        cSubjectObject::Draw(&faded);
    } else if (isDrawAfterRepair) {
        faded.alpha = AppearAlpha(faded.alpha);
        cSubjectObject::Draw(&faded);
    }
}

void cBrokenPathPatch::DrawDebug(const sDrawContext* context)
{
    cSubjectObject::DrawDebug(context);
    if (!mapContextUsable(context) || !(debugDraw & 1) || heightMax <= 0)
        return;
    const int px = gameSideOffset() + static_cast<int32_t>(x) + context->x;
    const int py = static_cast<int32_t>(y) + context->y;
    grDrawLine(px, py, px, isConvex ? py - heightMax : py + heightMax, kPatchDebugColour);
    gPointF a;
    gPointF b;
    GetWalkingLine(&a, &b);
    const int dx = gameSideOffset() + context->x;
    // Gives the i-th of 31 points on the curve, with i = 15 in the middle. The lift is subtracted
    // because screen y grows downwards; the side offset is added only after the lift is found,
    // since GetHeightOffsetAt expects map coordinates.
    auto at = [&](int i) {
        const float t = static_cast<float>(i) / kPatchDebugSegments;
        const float wx = a.x + (b.x - a.x) * t;
        const float wy = a.y + (b.y - a.y) * t;
        const float h = GetHeightOffsetAt(gPoint{static_cast<int>(wx), static_cast<int>(wy)});
        return gPoint{static_cast<int>(wx) + dx, static_cast<int>(wy - h) + context->y};
    };
    for (int i = 0; i < kPatchDebugSegments; ++i) {
        const gPoint p0 = at(i);
        const gPoint p1 = at(i + 1);
        grDrawLine(p0.x, p0.y, p1.x, p1.y, kPatchDebugColour);
    }
}

} // namespace Map
