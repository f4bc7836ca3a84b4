// Drawing node-animation text: lines and boxes turned about their centre.
#include "core/anim/anmEval.h"
#include "core/anim/anmText.h"

#include "engine/base/strText.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDraw.h"

#include <algorithm>
#include <cmath>

namespace {

// Top of a block of the given height in a box of height h, by the vertical alignment.
float anmBlockTop(int alignY, float h, float blockHeight)
{
    // The box is centred on the origin and y grows downward, so its top is -h/2 and its bottom
    // h/2. For h 100 and a block of 40 the results are -50, 10 and -20.
    if (alignY < 0)
        return -h / 2.0f;
    if (alignY > 0)
        return h / 2.0f - blockHeight;
    return -blockHeight / 2.0f;
}

// The first count characters of a text of length characters.
void anmDrawTextPrefix(const sRenderState& state, CGraphFont* font, float x, float y, float scale,
                       const char16_t* text, int length, int count, uint32_t colour, int alignX)
{
    if (count <= 0)
        return;
    // A full count passes the caller's text straight on; a smaller one needs a terminated copy,
    // since the line drawing takes no length.
    if (count >= length) {
        anmDrawTextLine(state, font, x, y, scale, text, colour, alignX);
        return;
    }
    const std::u16string cut(text, static_cast<size_t>(count));
    anmDrawTextLine(state, font, x, y, scale, cut.c_str(), colour, alignX);
}

// How many characters of total the reveal shows.
int anmRevealed(int total, float reveal)
{
    if (reveal >= 1.0f)
        return total;
    // The clamp keeps a negative reveal at 0. A reveal of 0.5 over 8 characters shows 4.
    return std::min(total, std::max(0, anmTruncInt(static_cast<double>(total) * reveal)));
}

} // namespace

void mat4Identity(sRenderMatrix* out)
{
    *out = rdMatrixIdentity();
}

void mat4Translation(sRenderMatrix* out, float x, float y)
{
    mat4Identity(out);
    out->m[3][0] = x;
    out->m[3][1] = y;
}

void mat4Scale(sRenderMatrix* out, float sx, float sy)
{
    mat4Identity(out);
    out->m[0][0] = sx;
    out->m[1][1] = sy;
}

void mat4RotationZ(sRenderMatrix* out, float angle)
{
    mat4Identity(out);
    const float c = std::cos(angle), s = std::sin(angle);
    // With row vectors, row 0 is where the x axis lands: (1, 0) goes to (c, s). As y grows
    // downward, a positive angle turns clockwise on screen.
    out->m[0][0] = c;
    out->m[0][1] = s;
    out->m[1][0] = -s;
    out->m[1][1] = c;
}

void mat4Multiply(const sRenderMatrix& a, sRenderMatrix* out, const sRenderMatrix& b)
{
    *out = rdMatrixMultiply(a, b);
}

void anmDrawTextLine(const sRenderState& state, CGraphFont* font, float x, float y, float scale,
                     const char16_t* text, uint32_t colour, int alignX)
{
    fontDrawText(state, font, x, y, scale, scale, text, colour, 0, alignX, -1);
}

void anmDrawTextBox(CGraphFont* font, const char16_t* text, const float centre[2], float w,
                    float h, float maxScale, const sRenderState& state, uint32_t colour,
                    int alignX, int alignY, int multiLine, float rotation, float reveal,
                    float shape, cAnmTextLayout* layout)
{
    // The negated comparisons also turn away a NaN size. Leaving here, before the push, keeps
    // grPushMatrix and grPopMatrix paired.
    if (!font || !text || !(w > 0.0f) || !(h > 0.0f))
        return;
    sRenderMatrix turn, move, both;
    mat4RotationZ(&turn, rotation);
    mat4Translation(&move, centre[0], centre[1]);
    // Turn first, then move: the reverse order would swing the centre around the origin. From here
    // on, coordinates are relative to the centre of the box.
    mat4Multiply(turn, &both, move);
    grPushMatrix();
    grMultTransform(both);

    // The anchor fits the alignX handed to the font: the left edge, the right edge or the middle
    // of the box.
    const float x = alignX < 0 ? -w / 2.0f : alignX > 0 ? w / 2.0f : 0.0f;
    const float fontHeight = anmFontHeight(font);
    if (multiLine) {
        float scale = 1.0f;
        // Stands in when the caller keeps no layout. It must outlive the loops below, because
        // lines refers into it.
        cAnmTextLayout local;
        const tAnmLines& lines =
            (layout ? layout : &local)->Split(text, font, w, h, maxScale, shape, &scale);
        const float lineHeight = fontHeight * scale;
        // Placed by all the lines, revealed or not, so the block stays still while the text
        // appears.
        float y = anmBlockTop(alignY, h, static_cast<float>(lines.size()) * lineHeight);
        int total = 0;
        for (const std::u16string& line : lines)
            total += static_cast<int>(line.size());
        // A budget of characters spent line by line. For lines of 6 and 4 at reveal 0.5 it starts
        // at 5: the first line is cut to 5, the budget falls to -1 and the second is not drawn.
        int left = anmRevealed(total, reveal);
        for (const std::u16string& line : lines) {
            if (left <= 0)
                break;
            const int length = static_cast<int>(line.size());
            anmDrawTextPrefix(state, font, x, y, scale, line.c_str(), length, left, colour, alignX);
            left -= length;
            y += lineHeight;
        }
    } else {
        const float textWidth = anmTextWidth(font, text);
        float scale = maxScale;
        // Works out to w / textWidth: a width of 200 in a box of 100 gives 0.5. A zero text width
        // never gets to the division, as w is above 0.
        if (w < textWidth * scale)
            scale = scale * w / (textWidth * scale);
        // Taken after the width fit, so the height can only shrink the scale further. Font height
        // 40 at 0.5 gives 20; a box 10 high then brings the scale to 0.25.
        float height = fontHeight * scale;
        if (h < height) {
            scale = scale * h / height;
            height = h;
        }
        const int length = wstrLength(text);
        anmDrawTextPrefix(state, font, x, anmBlockTop(alignY, h, height), scale, text, length,
                          anmRevealed(length, reveal), colour, alignX);
    }
    grPopMatrix();
}
