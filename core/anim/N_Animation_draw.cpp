// Drawing a node-animation tree: sprite quads, text, clipped children and copies.
#include "core/anim/N_Animation.h"

#include "core/anim/anmEval.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"

#include <algorithm>

// The node's state is computed before its children are drawn, since a child reads position, scale,
// rotation and world transform from its parent's fields.
void N_Animation::Draw(float t, float x, float y, float opacity, float scaleX, float scaleY,
                       float rotation)
{
    ComputeState(t, x, y, opacity, scaleX, scaleY, rotation, 0);
    // Leaves before children and copies, so hiding a node hides everything under it. The negated
    // comparison also rejects a NaN opacity.
    if (!m_visible || !(m_opacity > 0.0f) || m_kind != 0)
        return;
    if (m_sprite)
        DrawSprite();
    DrawText(t);

    // The children's clip: the node's rectangle inside the clip already set (a clipped node
    // inside a clipping window stays inside it); nothing of them when that is empty.
    int clip[4] = {0, 0, 0, 0};
    bool childrenShow = true;
    if (m_clipChildren) {
        grGetClipRect(&clip[0], &clip[1], &clip[2], &clip[3]);
        // Corners 0 and 2 of the quad serve as top left and bottom right. With a clip from 0 to
        // 100 and a node from 80 to 150, the children get 80 to 100.
        const int left = std::max(clip[0], anmTruncInt(m_quad[0]));
        const int top = std::max(clip[1], anmTruncInt(m_quad[1]));
        const int right = std::min(clip[2], anmTruncInt(m_quad[4]));
        const int bottom = std::min(clip[3], anmTruncInt(m_quad[5]));
        childrenShow = left < right && top < bottom;
        if (childrenShow)
            grSetClipRect(left, top, right, bottom);
    }
    if (childrenShow)
        for (N_Animation* child : m_children)
            child->Draw(t, m_position[0], m_position[1], m_opacity, m_scaleX, m_scaleY, m_rotation);
    // Restored before the copies are drawn, so this node's rectangle does not cut them.
    if (m_clipChildren)
        grSetClipRect(clip[0], clip[1], clip[2], clip[3]);

    // Copies receive this node's own arguments for place and rotation, but neutral opacity and
    // scale.
    if (m_instantiated)
        for (N_Animation* copy : m_copies)
            copy->Draw(t, x, y, 1.0f, 1.0f, 1.0f, rotation);
}

void N_Animation::DrawSprite()
{
    const float w = static_cast<float>(m_sprite->GetWidth());
    const float h = static_cast<float>(m_sprite->GetHeight());
    // The inset trims one pixel from each edge of the source: a sprite 64 wide is sampled from 1
    // to 63.
    const float inset = m_texelInset ? 1.0f : 0.0f;
    const gPointF source[4] = {
        {inset, inset}, {w - inset, inset}, {w - inset, h - inset}, {inset, h - inset}};
    const gPointF destination[4] = {
        {m_quad[0], m_quad[1]}, {m_quad[2], m_quad[3]}, {m_quad[4], m_quad[5]}, {m_quad[6], m_quad[7]}};
    const uint32_t diffuse[4] = {m_colour, m_colour, m_colour, m_colour};
    const uint32_t specular[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    grDrawSpriteFrame(DrawState(), destination, m_sprite, source, diffuse, specular,
                      anmTruncInt(m_spriteTime));
}
