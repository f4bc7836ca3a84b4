// Core::cAnimationPlayer: the draw family. Every member sizes, centres and picks its render
// state through the helpers below, so they agree.
#include "core/anim/cAnimationPlayer.h"

#include "core/anim/animRounding.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>
#include <cstdlib>

namespace Core {

namespace {

// Turns the player's state into one sprite draw. The public members return early without a sprite,
// take the drawn size from the sprite, the flips and any scale, place it, pick a render state and
// a time, and pass the whole frame on. Upright members end in grDrawSprite for integer positions
// or grDrawSpriteEx for float ones; the two turned ones build a quad in AnimDrawTurned for
// grDrawSpriteFrame. The time comes from GetTime, or from FrameToTime when a frame is given.
// Drawing does not advance the timer, so Update has to run between draws for the picture to move.
constexpr uint32_t kAnimWhite = 0xFFFFFFFFu;

// The operation bytes of the family's own render states.
enum class eAnimStateKind { Plain, Scaled, ScaledXY };

// Address modes 1, 1, 0, 0, linear filters, every colour written; stage-0 alpha operation,
// stage-0 colour operation, stage-1 colour operation and blend byte by the additive flag.
sRenderState AnimBuildState(bool additive, eAnimStateKind kind)
{
    sRenderState s;
    s.addressU0 = GR_ADDRESS_CLAMP;
    s.addressV0 = GR_ADDRESS_CLAMP;
    s.addressU1 = GR_ADDRESS_WRAP;
    s.addressV1 = GR_ADDRESS_WRAP;
    s.magFilter0 = s.minFilter0 = s.magFilter1 = s.minFilter1 = GR_FILTER_LINEAR;
    s.colorWrite = 0x0F;
    s.colorOp1 = 1;
    // Without the additive flag the two scaled kinds give the same state, and Plain differs from
    // them in the alpha operation alone.
    if (!additive) {
        s.alphaOp = kind == eAnimStateKind::Plain ? 2 : 4;
        s.colorOp = 2;
        s.blend = GR_BLEND_ALPHA;
        return s;
    }
    // With the flag the kinds part: Scaled has its 4 in the colour operation, ScaledXY in the
    // alpha operation and with another blend byte, so the two cannot be merged.
    switch (kind) {
    case eAnimStateKind::Plain:
        s.alphaOp = 1;
        s.colorOp = 2;
        s.blend = GR_BLEND_ADD;
        break;
    case eAnimStateKind::Scaled:
        s.alphaOp = 1;
        s.colorOp = 4;
        s.blend = GR_BLEND_ADD;
        break;
    case eAnimStateKind::ScaledXY:
        s.alphaOp = 4;
        s.colorOp = 2;
        s.blend = GR_BLEND_ADD_ALPHA;
        break;
    }
    return s;
}

// The six states, built once: [kind][additive].
const sRenderState kAnimOwnStates[3][2] = {
    {AnimBuildState(false, eAnimStateKind::Plain), AnimBuildState(true, eAnimStateKind::Plain)},
    {AnimBuildState(false, eAnimStateKind::Scaled), AnimBuildState(true, eAnimStateKind::Scaled)},
    {AnimBuildState(false, eAnimStateKind::ScaledXY),
     AnimBuildState(true, eAnimStateKind::ScaledXY)},
};

const sRenderState& AnimOwnState(bool additive, eAnimStateKind kind)
{
    // The enum value is the row, so the table has to keep the order Plain, Scaled, ScaledXY, and a
    // new kind needs a row of its own.
    return kAnimOwnStates[static_cast<int>(kind)][additive ? 1 : 0];
}

// An alpha clamped to 0..255 in all four colour bytes.
uint32_t AnimAlphaColor(int32_t alpha)
{
    const uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    // After the clamp the factor copies the byte without a carry: 128 gives 0x80808080, 300 gives
    // 0xFFFFFFFF and -5 gives 0.
    return a * 0x01010101u;
}

// The drawn size: the sprite's size times the scale, rounded, signed by the flips.
struct sAnimSize {
    int32_t w, h;
};

// A width of 50 at scale 0.5 gives 25, or -25 with ANIM_FLIP_X. The sign goes on after the
// rounding, so a flip does not change the extent; a negative scale and a flip cancel out.
sAnimSize AnimDrawSize(const CBaseSprite* sprite, uint8_t flags, float scaleX, float scaleY)
{
    int32_t w = animRound(static_cast<float>(sprite->GetWidth()) * scaleX);
    int32_t h = animRound(static_cast<float>(sprite->GetHeight()) * scaleY);
    if (flags & ANIM_FLIP_X)
        w = -w;
    if (flags & ANIM_FLIP_Y)
        h = -h;
    return sAnimSize{w, h};
}

// The sprite's own size, signed by the flips (members without a scale).
sAnimSize AnimUnscaledSize(const CBaseSprite* sprite, uint8_t flags)
{
    const int32_t w = sprite->GetWidth(), h = sprite->GetHeight();
    return sAnimSize{(flags & ANIM_FLIP_X) ? -w : w, (flags & ANIM_FLIP_Y) ? -h : h};
}

// Integer positions: centred, the halves truncated towards zero.
gPoint AnimCentreInt(const gPoint& point, uint8_t flags, const sAnimSize& size)
{
    if (!(flags & ANIM_CENTRED))
        return point;
    // The sign of a flip is dropped, or a flipped sprite would shift to the other side of the
    // point. A width of -25 halves to -12, so x 100 becomes 88.
    return gPoint{point.x - std::abs(size.w / 2), point.y - std::abs(size.h / 2)};
}

// Float positions: centred by abs(size x 0.5).
gPointF AnimCentreFloat(const gPointF& point, uint8_t flags, const sAnimSize& size)
{
    if (!(flags & ANIM_CENTRED))
        return point;
    // Odd sizes keep their half: a width of 25 at x 100 starts at 87.5 here, but at 88 in
    // AnimCentreInt.
    return gPointF{point.x - std::fabs(static_cast<float>(size.w) * 0.5f),
                   point.y - std::fabs(static_cast<float>(size.h) * 0.5f)};
}

// The whole frame drawn at a float position in one colour (four corners alike, no specular).
void AnimBlitWholeF(const sRenderState& state, const gPointF& at, const sAnimSize& size,
                    CBaseSprite* sprite, uint32_t color, int32_t time)
{
    const uint32_t diffuse[4] = {color, color, color, color};
    const uint32_t specular[4] = {0, 0, 0, 0};
    // The source rectangle carries no flip; that travels in the sign of the destination size.
    grDrawSpriteEx(state, at.x, at.y, static_cast<float>(size.w), static_cast<float>(size.h),
                   sprite, 0, 0, sprite->GetWidth(), sprite->GetHeight(), diffuse, specular, time);
}

// The whole frame drawn at an integer position in one colour.
void AnimBlitWhole(const sRenderState& state, const gPoint& at, const sAnimSize& size,
                   CBaseSprite* sprite, uint32_t color, int32_t time)
{
    grDrawSprite(state, at.x, at.y, size.w, size.h, sprite, 0, 0, sprite->GetWidth(),
                 sprite->GetHeight(), color, time);
}

} // namespace

void cAnimationPlayer::DrawAt(const gPointF& point) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimUnscaledSize(sprite, flags);
    const gPointF at = AnimCentreFloat(point, flags, size);
    AnimBlitWholeF(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Plain), at, size, sprite,
                   kAnimWhite, GetTime());
}

void cAnimationPlayer::DrawAtInt(const gPoint& point) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimUnscaledSize(sprite, flags);
    const gPoint at = AnimCentreInt(point, flags, size);
    AnimBlitWhole(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Plain), at, size, sprite,
                  kAnimWhite, GetTime());
}

void cAnimationPlayer::DrawScaled(const gPointF& point, float scale, int32_t alpha) const
{
    if (!sprite)
        return;
    // The rounded size feeds both the centring and the draw, so they agree: a width of 25 at scale
    // 1.2 is drawn 30 wide and starts 15 left of the point.
    const sAnimSize size = AnimDrawSize(sprite, flags, scale, scale);
    const gPointF at = AnimCentreFloat(point, flags, size);
    AnimBlitWholeF(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Scaled), at, size, sprite,
                   AnimAlphaColor(alpha), GetTime());
}

void cAnimationPlayer::DrawScaledAtInt(const gPoint& point, float scale, int32_t alpha) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimDrawSize(sprite, flags, scale, scale);
    const gPoint at = AnimCentreInt(point, flags, size);
    AnimBlitWhole(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Scaled), at, size, sprite,
                  AnimAlphaColor(alpha), GetTime());
}

// Equal scales do not make this the same as DrawScaled once the additive flag is set, because the
// ScaledXY state then blends differently.
void cAnimationPlayer::DrawScaledXY(const gPointF& point, int32_t alpha, float scaleX,
                                    float scaleY) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimDrawSize(sprite, flags, scaleX, scaleY);
    const gPointF at = AnimCentreFloat(point, flags, size);
    AnimBlitWholeF(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::ScaledXY), at, size, sprite,
                   AnimAlphaColor(alpha), GetTime());
}

void cAnimationPlayer::DrawScaledAlpha(const gPoint& point, int32_t alpha, float scaleX,
                                       float scaleY) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimDrawSize(sprite, flags, scaleX, scaleY);
    const gPoint at = AnimCentreInt(point, flags, size);
    AnimBlitWhole(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::ScaledXY), at, size, sprite,
                  AnimAlphaColor(alpha), GetTime());
}

// The frame becomes the time at which it begins: frame 2 of 4 with a period of 1000 is drawn at
// 500. A frame of -1 has no special meaning here, unlike in DrawWithTransform.
void cAnimationPlayer::DrawFrameAt(const gPoint& point, int32_t frame) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimUnscaledSize(sprite, flags);
    const gPoint at = AnimCentreInt(point, flags, size);
    AnimBlitWhole(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Plain), at, size, sprite,
                  kAnimWhite, FrameToTime(frame));
}

void cAnimationPlayer::DrawFrameScaled(const gPoint& point, const gPointF& scale,
                                       int32_t frame) const
{
    if (!sprite)
        return;
    const sAnimSize size = AnimDrawSize(sprite, flags, scale.x, scale.y);
    gPoint at = point;
    // AnimCentreInt would give another result, because here the half is taken before the scale. A
    // width of 25 at scale 2 gives 12 x 2 = 24, so x 100 becomes 76, while half the drawn 50 would
    // give 75. GetWidth carries no flip, so there is no sign to drop.
    if (flags & ANIM_CENTRED) {
        at.x = animTruncate(static_cast<float>(point.x) -
                            static_cast<float>(sprite->GetWidth() / 2) * scale.x);
        at.y = animTruncate(static_cast<float>(point.y) -
                            static_cast<float>(sprite->GetHeight() / 2) * scale.y);
    }
    AnimBlitWhole(AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Plain), at, size, sprite,
                  kAnimWhite, FrameToTime(frame));
}

void cAnimationPlayer::DrawWithTransform(sAnimationDrawParams params) const
{
    if (!sprite || !params.position)
        return;
    // The caller's state and colour are used as they come, so the additive flag has no effect in
    // this member.
    const sAnimSize size = AnimDrawSize(sprite, flags, params.scaleX, params.scaleY);
    const gPoint at = AnimCentreInt(*params.position, flags, size);
    // Just -1 asks for the current frame; other negative values go through FrameToTime like a
    // normal frame.
    const int32_t time = params.frame == -1 ? GetTime() : FrameToTime(params.frame);
    grDrawSprite(params.state, at.x, at.y, size.w, size.h, sprite, 0, 0, sprite->GetWidth(),
                 sprite->GetHeight(), params.color, time);
}

namespace {

// The sprite's whole frame into the quad of half sizes hx, hy turned by angle around point.
void AnimDrawTurned(CBaseSprite* sprite, const sRenderState& state, const gPointF& point, float w,
                    float h, float angle, const uint32_t diffuse[4], const uint32_t specular[4],
                    int32_t time)
{
    // The sizes come signed. A negative w puts the first corner on the right while its source
    // corner stays at 0, and that mirrors the picture.
    const float hx = w * 0.5f, hy = h * 0.5f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    gPointF destination[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        // At an angle of pi / 2 the cosine is 0 and the sine 1, so the corner (-10, -5) lands at
        // point + (-5, 10). The point is added after the turn, which makes it the pivot.
        destination[i] = gPointF{point.x + x * c + y * s, point.y + y * c - x * s};
    }
    const float sw = static_cast<float>(sprite->GetWidth());
    const float sh = static_cast<float>(sprite->GetHeight());
    // Listed in the same order as the corners above; a change to one order alone would twist the
    // picture.
    const gPointF source[4] = {{0.0f, 0.0f}, {sw, 0.0f}, {sw, sh}, {0.0f, sh}};
    grDrawSpriteFrame(state, destination, sprite, source, diffuse, specular, time);
}

// Unrounded size times the scale, signed by the flips.
gPointF AnimTurnedSize(const CBaseSprite* sprite, uint8_t flags, float scaleX, float scaleY)
{
    // Not rounded, unlike AnimDrawSize: a width of 25 at scale 0.5 stays 12.5.
    float w = static_cast<float>(sprite->GetWidth()) * scaleX;
    float h = static_cast<float>(sprite->GetHeight()) * scaleY;
    if (flags & ANIM_FLIP_X)
        w = -w;
    if (flags & ANIM_FLIP_Y)
        h = -h;
    return gPointF{w, h};
}

} // namespace

void cAnimationPlayer::DrawRotated(float angle, const gPointF& point, float scaleX,
                                   float scaleY) const
{
    if (!sprite)
        return;
    // No centring step follows, because the quad is built around the point; ANIM_CENTRED has no
    // effect in the two turned members.
    const gPointF size = AnimTurnedSize(sprite, flags, scaleX, scaleY);
    const uint32_t diffuse[4] = {kAnimWhite, kAnimWhite, kAnimWhite, kAnimWhite};
    const uint32_t specular[4] = {0, 0, 0, 0};
    AnimDrawTurned(sprite, AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Plain), point,
                   size.x, size.y, angle, diffuse, specular, GetTime());
}

void cAnimationPlayer::DrawTransformed(const gPointF& point, sRenderState state, uint32_t color,
                                       float scale, uint32_t specular, int32_t frame,
                                       float angle) const
{
    if (!sprite)
        return;
    // The state is the callee's copy, so replacing it leaves the caller's untouched. With another
    // colour operation it is used as given, and the additive flag then plays no part.
    if (state.colorOp == 1)
        state = AnimOwnState(flags & ANIM_ADDITIVE, eAnimStateKind::Plain);
    const gPointF size = AnimTurnedSize(sprite, flags, scale, scale);
    const uint32_t diffuse[4] = {color, color, color, color};
    const uint32_t speculars[4] = {specular, specular, specular, specular};
    AnimDrawTurned(sprite, state, point, size.x, size.y, angle, diffuse, speculars,
                   frame == -1 ? GetTime() : FrameToTime(frame));
}

} // namespace Core
