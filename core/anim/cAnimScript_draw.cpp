// Core::cAnimScript: drawing the active parts by layer, with the owner's overlay.
#include "core/anim/cAnimScript.h"

#include "core/util/mathPoint.h"

namespace Core {

void cAnimScript::Draw(const gPoint& position, int32_t layerMin, int32_t layerMax, bool overlay,
                       const sRenderState& overlayState, uint32_t overlayColor) const
{
    if (timer.IsStopped() || hidden)
        return;
    const sAnimScriptState* const state = CurrentState();
    const int32_t sx = state ? state->x : 0;
    const int32_t sy = state ? state->y : 0;
    // Parts are drawn in load order, so a later one covers an earlier one within the same call.
    // The layer only filters, both bounds included; it does not sort.
    for (int i = 0; i < m_partCount; ++i) {
        const sAnimScriptPart& part = m_parts[static_cast<size_t>(i)];
        if (part.stateId != stateId || part.layer < layerMin || part.layer > layerMax ||
            !part.player.sprite)
            continue;
        int32_t frame = 0;
        if (!PartFrame(part, &frame))
            continue;
        gPoint at;
        // Scale applies to the offsets but not to the owner's position: part x 10, state x 5,
        // scale 2 and position 100 give 130. Rounding once, on the sum, avoids adding up separate
        // rounding errors.
        mathRoundPoint(&at, static_cast<float>(part.x + sx) * scale + static_cast<float>(position.x),
                       static_cast<float>(part.y + sy) * scale + static_cast<float>(position.y));
        const gPointF partScale{part.xs * scale, part.ys * scale};
        part.player.DrawFrameScaled(at, partScale, frame);
        // The overlay reuses the point, scale and frame of the draw above, so it lies over the
        // same picture.
        if (overlay && !(part.player.flags & ANIM_ADDITIVE)) {
            sAnimationDrawParams params;
            params.position = &at;
            params.state = overlayState;
            params.color = overlayColor;
            params.frame = frame;
            params.scaleX = partScale.x;
            params.scaleY = partScale.y;
            part.player.DrawWithTransform(params);
        }
    }
}

void cAnimScript::DrawFront(const gPoint& position, bool overlay, const sRenderState& overlayState,
                            uint32_t overlayColor) const
{
    // Together with DrawBack this covers -255 to 255; a part with a layer outside that range is
    // drawn by neither.
    Draw(position, 0, 255, overlay, overlayState, overlayColor);
}

void cAnimScript::DrawBack(const gPoint& position, bool overlay, const sRenderState& overlayState,
                           uint32_t overlayColor) const
{
    Draw(position, -255, -1, overlay, overlayState, overlayColor);
}

} // namespace Core
