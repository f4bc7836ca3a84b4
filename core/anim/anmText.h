// Text of node animations: measuring, breaking into lines and scaling to fit a box, and
// drawing a box of text turned about its centre. Texts are UTF-16; "<>" forces a line break.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGraphFont;
struct sRenderState;
struct sRenderMatrix;

using tAnmLines = std::vector<std::u16string>;

// ---- Measuring (0 without a font or text) --------------------------------------------------
float anmTextWidth(CGraphFont* font, const char16_t* text); // fontTextWidth of the whole text
float anmFontHeight(CGraphFont* font);                      // fontGetHeight
// The first occurrence of pattern in text; null for a null or empty pattern, or one longer than
// the text.
const char16_t* anmFindWide(const char16_t* text, const char16_t* pattern);

// ---- Line breaking -------------------------------------------------------------------------
// Word wrap into lines at the scale that fills w x h, capped by maxScale: words (each but the
// last keeping its trailing space) fill lines to an even share of the text's width. scale
// receives the scale; the answer is 1 when the lines fit at a scale of at least 1, else 0.
// Nothing (0) for a null argument; no lines, scale maxScale and 0 for an empty text, a box not
// above 0.00001 or a font or text without height or width.
int anmWrapText(const char16_t* text, tAnmLines* lines, float* scale, CGraphFont* font, float w,
                float h, float maxScale);
// Fits text into w x h: with "<>" marks each paragraph is wrapped on its own (scale maxScale);
// else the word wrap when it fits; else a balanced layout of sqrt(W p h / (F w)) lines (p the
// shape factor; 1 line when that is not above 0) at the scale that fills the box.
void anmSplitText(const char16_t* text, tAnmLines* lines, float* scale, CGraphFont* font, float w,
                  float h, float maxScale, float shape);

// A node's last split, reused while text, font, width, height, maximum scale and shape factor
// stay the same.
class cAnmTextLayout {
public:
    const tAnmLines& Split(const char16_t* text, CGraphFont* font, float w, float h,
                           float maxScale, float shape, float* scale);
    void Forget() { m_valid = false; } // the next Split splits again

private:
    bool m_valid = false;
    std::u16string m_text;
    CGraphFont* m_font = nullptr;
    float m_w = 0.0f, m_h = 0.0f, m_maxScale = 0.0f, m_shape = 0.0f;
    float m_scale = 1.0f;
    tAnmLines m_lines;
};

// ---- Drawing ---------------------------------------------------------------------------------
// One line: fontDrawText at (x, y), scale on both axes, font state 0, the horizontal alignment
// and top alignment.
void anmDrawTextLine(const sRenderState& state, CGraphFont* font, float x, float y, float scale,
                     const char16_t* text, uint32_t colour, int alignX);
// A box of w x h centred on centre and turned by rotation (radians): the current transform is
// combined with R(rotation) x T(centre) for the call. Multi-line: the split lines (through
// layout when given), line height font height x scale; single line: maxScale, shrunk to the
// width, then to the height. Alignments: negative left or top, 0 centred, positive right or
// bottom. reveal below 1 draws only that share of the characters. Nothing without font or text
// or for a box not above 0.
void anmDrawTextBox(CGraphFont* font, const char16_t* text, const float centre[2], float w,
                    float h, float maxScale, const sRenderState& state, uint32_t colour,
                    int alignX, int alignY, int multiLine, float rotation, float reveal,
                    float shape, cAnmTextLayout* layout = nullptr);

// ---- 4 x 4 matrices of the text drawing (row vectors, as the renderer's) -----------------------
void mat4Identity(sRenderMatrix* out);
void mat4Translation(sRenderMatrix* out, float x, float y); // elements 12 and 13
void mat4Scale(sRenderMatrix* out, float sx, float sy);     // 1 for z and w
void mat4RotationZ(sRenderMatrix* out, float angle);        // cos, sin; -sin, cos
void mat4Multiply(const sRenderMatrix& a, sRenderMatrix* out, const sRenderMatrix& b); // a x b
