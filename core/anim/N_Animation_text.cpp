// A node's text: resolved through the global container, drawn in its box or character by
// character through its symbol node.
#include "core/anim/N_Animation.h"

#include "core/anim/CGlobalText.h"
#include "core/anim/anmEval.h"
#include "core/anim/anmText.h"
#include "engine/base/memAlloc.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDraw.h"

#include <algorithm>

// Drops the node's own text, so Text falls back to the shared container. An index of -1 means no
// shared text.
void N_Animation::ResolveText()
{
    m_textIndex = -1;
    memFree(m_ownText);
    m_ownText = nullptr;
    if (m_textKey && gGlobalTexts)
        m_textIndex = gGlobalTexts->FindOrAdd(m_textKey);
}

// The node's own text wins over the shared one. The caller must not free the result, and null
// means there is nothing to draw.
const char16_t* N_Animation::Text() const
{
    if (m_ownText)
        return m_ownText;
    if (m_textIndex >= 0 && gGlobalTexts)
        return gGlobalTexts->GetText(m_textIndex);
    return nullptr;
}

sRenderState N_Animation::DrawState() const
{
    // sRenderState takes the colour operation first.
    return m_normalBlend ? sRenderState(4, 4, 1, GR_BLEND_ALPHA)
                         : sRenderState(4, 2, 1, GR_BLEND_ADD_ALPHA);
}

uint32_t N_Animation::TextColour() const
{
    if (m_normalBlend)
        return m_colour;
    // Starts with full alpha, then scales blue, green and red at shifts 0, 8 and 16 by the
    // opacity: 200 at opacity 0.5 becomes 100.
    uint32_t colour = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float channel = static_cast<float>((m_colour >> shift) & 0xFF);
        colour |= static_cast<uint32_t>(anmClampByte(channel * m_opacity)) << shift;
    }
    return colour;
}

void N_Animation::ForgetTextLayout()
{
    if (m_textLayout)
        m_textLayout->Forget();
}

void N_Animation::DrawText(float t)
{
    const char16_t* text = Text();
    if (!text || !m_font)
        return;
    // Created on first use, and before the branch because DrawSymbolText relies on it. With
    // m_hasSymbol set but no symbol node, nothing is drawn.
    if (!m_textLayout)
        m_textLayout = new cAnmTextLayout();
    if (m_hasSymbol) {
        if (m_symbol)
            DrawSymbolText(text, t);
        return;
    }
    anmDrawTextBox(m_font, text, m_position, m_width, m_height, 1.0f, DrawState(), TextColour(),
                   m_textAlignX, m_textAlignY, m_multiLine, m_rotation, m_frameValue, m_textShape,
                   m_textLayout);
}

// Lays the text out line by line and draws each character through the one symbol node, evaluated
// anew at that character's own time. Needs m_symbol, m_font and m_textLayout.
void N_Animation::DrawSymbolText(const char16_t* text, float t)
{
    if (t < m_textStart)
        return;
    const float elapsed = t - m_textStart;
    int limit = 0;
    for (const char16_t* c = text; *c; ++c)
        ++limit;
    // Reveals one character per delay: after 1.0 with a delay of 0.3, three are allowed. A zero
    // delay shows the whole text and avoids the division.
    if (m_charDelay != 0.0f)
        limit = std::max(0, std::min(limit, anmTruncInt(elapsed / m_charDelay)));
    const float duration = m_symbol->CalcDuration();

    float scale = 1.0f;
    const tAnmLines& lines =
        m_textLayout->Split(text, m_font, m_width, m_height, m_scaleX, m_textShape, &scale);
    const float fontHeight = anmFontHeight(m_font);
    // DrawSymbolChar leaves these alone when it draws no character, so they need a usable start
    // value.
    float outX = 1.0f, outY = 1.0f;
    float y = -m_height / 2.0f;
    int done = 0;
    for (const std::u16string& line : lines) {
        const float unscaled = anmTextWidth(m_font, line.c_str());
        const float offset = m_textAlignX == 0   ? (m_width - unscaled) / 2.0f
                             : m_textAlignX == 1 ? m_width - unscaled
                                                 : 0.0f;
        float x = -m_width / 2.0f;
        // Cuts the line where the limit falls: with limit 7, 5 characters done and a line of 4,
        // two are drawn.
        const int count = std::min(static_cast<int>(line.size()), limit - done);
        for (int i = 0; i < count; ++i) {
            float charTime = elapsed - m_charDelay * static_cast<float>(done + i);
            // Later characters start later still, so the whole text can stop here.
            if (charTime < 0.0f)
                return;
            // Past the symbol's duration a character holds its final state.
            charTime = std::min(charTime, duration);
            m_symbol->DrawSymbolChar(line[i], m_font, x + offset, y, m_opacity, scale, m_rotation,
                                     &outX, &outY, charTime);
            const char16_t one[2] = {line[i], 0};
            // The advance uses the scale the symbol had for this character, so a growing character
            // pushes its neighbours along.
            x += anmTextWidth(m_font, one) * scale * outX;
        }
        y += m_scaledLineHeight ? fontHeight * outY * scale : fontHeight;
        done += static_cast<int>(line.size());
        if (done > limit)
            return;
    }
}

// Evaluates the symbol with x and y added to its own position, draws the character, then its
// children and copies. The scale outputs are written only when a character is drawn.
void N_Animation::DrawSymbolChar(char16_t character, CGraphFont* font, float x, float y,
                                 float opacity, float scale, float rotation, float* scaleXOut,
                                 float* scaleYOut, float t)
{
    ComputeState(t, x, y, opacity, scale, scale, rotation, 1);
    if (!m_visible || !(m_opacity > 0.0f))
        return;
    if (m_kind == 0 && font && character) {
        *scaleXOut = m_scaleX;
        *scaleYOut = m_scaleY;
        sRenderMatrix scaling, turn, move, product;
        // The text scale is applied here because a symbol with a parent ignores the scale passed
        // to ComputeState.
        mat4Scale(&scaling, m_scaleX * scale, m_scaleY * scale);
        mat4RotationZ(&turn, m_rotation);
        // Whole pixels only: a position of 10.7 becomes 10.
        mat4Translation(&move, static_cast<float>(anmTruncInt(m_position[0])),
                        static_cast<float>(anmTruncInt(m_position[1])));
        mat4Multiply(scaling, &product, turn);
        mat4Multiply(product, &product, move);
        grPushMatrix();
        grMultTransform(product);
        const char16_t one[2] = {character, 0};
        // The character's time picks the font state, truncated and held between 0 and 3: 2.7 gives
        // 2.
        const int fontState = std::clamp(anmTruncInt(t), 0, 3);
        fontDrawText(DrawState(), font, 0.0f, 0.0f, 1.0f, 1.0f, one, TextColour(), fontState, -1,
                     -1);
        // Undoes the push, so the children and copies below are drawn without the character's
        // transform.
        grPopMatrix();
    }
    for (N_Animation* child : m_children)
        child->Draw(t, m_position[0], m_position[1], m_opacity, m_scaleX, m_scaleY, m_rotation);
    if (m_instantiated)
        for (N_Animation* copy : m_copies)
            copy->Draw(t, x, y, 1.0f, 1.0f, 1.0f, rotation);
}
