// Evaluation of a node at a time: colour, transform, rectangle, opacity, size, sprite time.
#include "core/anim/N_Animation.h"

#include "core/anim/N_Key.h"
#include "core/anim/anmEval.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

namespace {

constexpr float kAnmFlatW = 0.00001f; // |W'| below this: a point at infinity

// The point transformed; a (nearly) zero W' keeps fallback.
void anmProject(const Matrix3f& world, float x, float y, float fallbackX, float fallbackY,
                float* outX, float* outY)
{
    // Divides by the W' that Apply returns. The fallback prevents a division by nearly zero from
    // spreading infinities into the quad.
    float px = 0.0f, py = 0.0f;
    const float w = world.Apply(x, y, &px, &py);
    if (std::fabs(w) < kAnmFlatW) {
        *outX = fallbackX;
        *outY = fallbackY;
        return;
    }
    *outX = px / w;
    *outY = py / w;
}

} // namespace

// Blends the colour keys around t into out, which stays all zero when there are none. The alpha
// set here is provisional: ComputeDrawnState replaces it with the node's opacity.
void N_Animation::EvalColour(float t, uint8_t out[4])
{
    out[0] = out[1] = out[2] = out[3] = 0;
    sAnmKeyPair pair;
    anmFindKeys(&m_channels[8], t, &pair);
    if (pair.IsEmpty())
        return;
    const N_Key* k0 = pair.first;
    const N_Key* k1 = pair.second;
    // out is blue, green, red, alpha; a key's colour is red, green, blue.
    if (k0 == k1 || k0->m_time == k1->m_time) {
        for (int i = 0; i < 3; ++i)
            out[2 - i] = k0->m_colour[i];
        return;
    }
    const float span = k1->m_time - k0->m_time;
    // Keys almost at the same time would make the division blow up, so the first colour is used.
    const float s = std::fabs(span) <= 0.00001f ? 0.0f : (t - k0->m_time) / span;
    for (int i = 0; i < 3; ++i) {
        const float c0 = k0->m_colour[i], c1 = k1->m_colour[i];
        // The later key's easing governs the stretch between the two: 0 is linear, 1 holds the
        // first colour, others use the easing's own curve. Linear from 100 at time 0 to 200 at
        // time 10 gives 125 at time 2.5.
        switch (k1->m_easing.m_mode) {
        case 0: out[2 - i] = anmClampByte(c0 + (c1 - c0) * s); break;
        case 1: out[2 - i] = k0->m_colour[i]; break;
        default: out[2 - i] = anmClampByte(k1->m_easing.Interpolate(c0, c1, s)); break;
        }
    }
    if (k1->m_easing.m_mode != 1)
        out[3] = 255;
}

// Evaluates the node into its own fields and returns a pointer to its inverse transform, which the
// next call overwrites. The parent must already have been evaluated for the same moment.
Matrix3f* N_Animation::ComputeState(float t, float x, float y, float opacity, float scaleX,
                                    float scaleY, float rotation, int addPosition)
{
    // 1. Looping time.
    if (m_loop && m_loopPeriod > 0.0f && t > m_loopPeriod)
        t = t - std::trunc(t / m_loopPeriod) * m_loopPeriod;
    m_lastTime = t;

    // 2. What is inherited, and the base transform.
    Matrix3f base;
    // A node with a parent ignores the position, scale, opacity and rotation arguments here; x and
    // y can still enter through addPosition.
    if (m_parent) {
        m_inheritedPosition[0] = m_parent->m_position[0];
        m_inheritedPosition[1] = m_parent->m_position[1];
        m_inheritedScaleX = m_parent->m_scaleX;
        m_inheritedScaleY = m_parent->m_scaleY;
        m_inheritedOpacity = m_parent->m_opacityHandedOn;
        m_inheritedRotation = m_parent->m_rotation;
        base.Copy(m_parent->m_world);
    } else {
        m_inheritedPosition[0] = x;
        m_inheritedPosition[1] = y;
        m_inheritedScaleX = scaleX;
        m_inheritedScaleY = scaleY;
        m_inheritedOpacity = opacity;
        m_inheritedRotation = rotation;
        Matrix3f step;
        base.Scale(scaleX, scaleY);
        step.RotationZ(rotation);
        base.Multiply(step, &base);
        step.Translation(x, y);
        base.Multiply(step, &base);
    }

    // 3. Opacity; the base transform stands for a node that is not drawn.
    m_opacity = Channel(8, t) * m_inheritedOpacity;
    m_world.Copy(base);

    // A node that fails this test keeps the rotation, scale, quad and size from its last drawn
    // evaluation; only opacity and transform are renewed.
    if (m_visible && m_opacity > 0.0f && m_kind == 0)
        ComputeDrawnState(t, x, y, addPosition, base);

    Matrix3f::InverseAffine(m_world, &m_inverse);
    return &m_inverse;
}

void N_Animation::ComputeDrawnState(float t, float x, float y, int addPosition,
                                    const Matrix3f& base)
{
    const float r = Channel(7, t);
    m_rotation = r + m_inheritedRotation;
    const float sx = Channel(5, t), sy = Channel(13, t);
    m_scaleX = sx * m_inheritedScaleX;
    m_scaleY = sy * m_inheritedScaleY;
    // Halved because the rectangle is centred on the node's origin.
    const float hw = Channel(3, t) * 0.5f, hh = Channel(4, t) * 0.5f;

    uint8_t bgra[4];
    EvalColour(t, bgra);
    bgra[3] = anmClampByte(m_opacity * 255.0f);

    float px = Channel(1, t), py = Channel(2, t);
    // DrawSymbolChar needs this: its symbol has a parent, so x and y would otherwise have no
    // effect on where a character lands.
    if (addPosition) {
        px += x;
        py += y;
    }
    const float vx = Channel(11, t), vy = Channel(12, t);
    m_opacityHandedOn = m_opacity;

    float lx = sx, ly = sy;
    // Dividing cancels the scale already contained in base: 2 with an inherited 4 gives 0.5, and
    // 0.5 x 4 is 2 again. m_scaleX and m_width are not affected.
    if (m_absoluteScaleX)
        lx = sx / m_inheritedScaleX;
    if (m_absoluteScaleY)
        ly = sy / m_inheritedScaleY;
    m_width = 2.0f * hw * sx * m_inheritedScaleX;
    m_height = 2.0f * hh * sy * m_inheritedScaleY;

    // World = T(v) x S(l) x R(r) x T(p - v) x base.
    Matrix3f world, step;
    world.Translation(vx, vy);
    step.Scale(lx, ly);
    world.Multiply(step, &world);
    step.RotationZ(r);
    world.Multiply(step, &world);
    // Takes off the v added by the first translation. With scale 1 and no rotation v cancels out:
    // v = 10 and p = 50 give 10 + 40 = 50.
    step.Translation(px - vx, py - vy);
    world.Multiply(step, &world);
    world.Multiply(base, &m_world);

    // The rectangle's corners in drawing order, then their offsets.
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float previousX = 0.0f, previousY = 0.0f;
    float sumX = 0.0f, sumY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        // A corner at infinity takes the place of the corner before it, or 0, 0 if it is the
        // first.
        anmProject(m_world, corners[i][0], corners[i][1], previousX, previousY, &m_quad[2 * i],
                   &m_quad[2 * i + 1]);
        previousX = m_quad[2 * i];
        previousY = m_quad[2 * i + 1];
    }
    // Saved before the corner offsets are added, as the fallback for the pivot below.
    const float lastX = previousX, lastY = previousY;
    for (int i = 0; i < 4; ++i) {
        // Channels 14 to 17 shift the four corners in x and 18 to 21 in y, so the quad need not
        // stay a rectangle.
        m_quad[2 * i] += Channel(14 + i, t);
        m_quad[2 * i + 1] += Channel(18 + i, t);
        sumX += m_quad[2 * i];
        sumY += m_quad[2 * i + 1];
    }
    // The centre is the mean of the shifted corners, so the offsets move text and the position
    // children inherit.
    m_position[0] = sumX * 0.25f;
    m_position[1] = sumY * 0.25f;
    anmProject(m_world, vx, vy, lastX, lastY, &m_pivot[0], &m_pivot[1]);

    // Colour for drawing: additive nodes carry the opacity in red, green and blue.
    if (!m_normalBlend) {
        for (int i = 0; i < 3; ++i)
            bgra[i] = anmClampByte(static_cast<float>(bgra[i]) * m_opacity);
        bgra[3] = 255;
    }
    // Packed as alpha, red, green, blue from the top byte down: bytes 10, 20, 30, FF in bgra
    // become 0xFF302010.
    m_colour = static_cast<uint32_t>(bgra[3]) << 24 | static_cast<uint32_t>(bgra[2]) << 16 |
               static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];

    // Sprite time: the fraction of the frame value inside the sprite's cycle.
    const float f = Channel(6, t);
    m_frameValue = f;
    // floor makes negative values wrap forwards: 2.25 gives 0.25 and -0.25 gives 0.75. With a
    // period of 1000 these become sprite times 250 and 750.
    float fraction = f - std::floor(f);
    if (fraction > 1.0f)
        fraction -= 1.0f;
    if (fraction < 0.0f)
        fraction += 1.0f;
    m_spriteTime = 0.0f;
    if (m_frameCount > 0)
        m_spriteTime = static_cast<float>(
            anmTruncInt(static_cast<float>(grGetSpritePeriod(m_sprite)) * fraction));
}

// Channel numbers start at 1 while the array starts at 0; number must lie between 1 and
// kAnmChannelCount.
float N_Animation::Channel(int number, float t) const
{
    return anmEvalChannel(&m_channels[number - 1], t);
}

// Evaluates again with the values inherited at the last ComputeState, so a root keeps the
// placement it was last given. With a parent they are read afresh from it.
void N_Animation::Evaluate(float t)
{
    ComputeState(t, m_inheritedPosition[0], m_inheritedPosition[1], m_inheritedOpacity,
                 m_inheritedScaleX, m_inheritedScaleY, m_inheritedRotation, 0);
}

// Runs a full evaluation, so it also moves the node's other state to time t. A node not drawn at t
// returns the width of its last drawn evaluation.
float N_Animation::EvaluateWidth(float t)
{
    Evaluate(t);
    return m_width;
}

float N_Animation::EvaluateHeight(float t)
{
    Evaluate(t);
    return m_height;
}
