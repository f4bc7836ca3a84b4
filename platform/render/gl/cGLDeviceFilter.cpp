// gl device: the filter of each draw's samplers, nearest where texels fall 1:1 on pixels.
#include "platform/render/gl/cGLDevice.h"
#include "platform/render/gl/glFunctions.h"
#include <cstring>

namespace {

// Window position of a vertex as the vertex shader places it (pixel centres at .5), false unless
// w is 1 (no perspective to bend the texture coordinates).
bool glFilterWindowPosition(const sRenderMatrix& m, const float p[3], const sRenderViewport& v, float& x, float& y)
{
    // A row vector times the matrix: p counts as having a fourth component of 1, so row 3, the
    // translation, is added unscaled.
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = p[0] * m.m[0][i] + p[1] * m.m[1][i] + p[2] * m.m[2][i] + m.m[3][i];
    // Only an exact 1 lets the lines below leave out the divide by w.
    if (c[3] != 1.0f) return false;
    // The vertex shader's shift of 1 / width in clip units is half a pixel, hence the + 0.5: clip
    // x -1 in a viewport at 0 gives 0.5, the centre of the first pixel.
    x = float(v.x) + (c[0] + 1.0f) * 0.5f * float(v.width) + 0.5f;
    y = float(v.y) + (1.0f - c[1]) * 0.5f * float(v.height) + 0.5f;
    return true;
}

bool glWholeNumber(float f)
{
    return f == float(int64_t(f)) && f > -1e6f && f < 1e6f;
}

} // namespace

// The answer depends on the vertices and transform of this draw, so it is worked out again for
// each draw.
void cGLDevice::ApplyFilters(const sRenderDraw& d)
{
    for (uint32_t i = 0; i < RD_MAX_STAGES; ++i) {
        const uint32_t* ss = mStates.sampler[i];
        // Copies, so that forcing nearest leaves the requested filters in mStates for the next
        // draw.
        uint32_t mag = ss[RD_SAMP_MAGFILTER], min = ss[RD_SAMP_MINFILTER];
        // The walk over the vertices comes last, and runs only when a linear filter is asked for
        // and a texture is set.
        if ((mag >= RD_TEXF_LINEAR || min >= RD_TEXF_LINEAR) && mTextures[i] && TexelsOneToOne(d, i))
            mag = min = RD_TEXF_POINT;
        // Holds the filters last sent, forced ones included, so that going back to linear is seen
        // as a change.
        uint32_t* applied = mSamplerStates[i];
        if (applied[RD_SAMP_MAGFILTER] != mag) {
            applied[RD_SAMP_MAGFILTER] = mag;
            gl.SamplerParameteri(mSamplers[i], GL_TEXTURE_MAG_FILTER, mag >= RD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        }
        if (applied[RD_SAMP_MINFILTER] != min) {
            applied[RD_SAMP_MINFILTER] = min;
            gl.SamplerParameteri(mSamplers[i], GL_TEXTURE_MIN_FILTER, min >= RD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        }
    }
}

// Triangles only; in each, every vertex's texel position (texture coordinate times size) is its
// window position plus the same whole numbers.
bool cGLDevice::TexelsOneToOne(const sRenderDraw& d, uint32_t stage) const
{
    const bool strip = d.type == RD_PT_TRIANGLESTRIP;
    if ((!strip && d.type != RD_PT_TRIANGLELIST) || mStates.stage[stage][RD_TSS_TEXTURETRANSFORMFLAGS] != 0)
        return false;
    const int32_t at = d.layout.tex[(mStates.stage[stage][RD_TSS_TEXCOORDINDEX] & 0xFFFF) == 1 ? 1 : 0];
    if (at < 0) return false;
    const float width = float(mTextures[stage]->Desc().width), height = float(mTextures[stage]->Desc().height);
    for (uint32_t t = 0; t < d.primitiveCount; ++t) {
        float dx = 0.0f, dy = 0.0f;
        for (uint32_t k = 0; k < 3; ++k) {
            // Triangle 2 takes corners 2, 3, 4 of a strip, but 6, 7, 8 of a list.
            const uint32_t corner = strip ? t + k : 3 * t + k;
            uint32_t vertex = d.startVertex + corner;
            if (d.indexed) {
                // Indices are 16 bits wide, low byte first.
                const uint8_t* b = mIndices->Bytes() + (size_t(d.startIndex) + corner) * 2;
                vertex = uint32_t(d.baseVertex + int32_t(b[0] | (b[1] << 8)));
            }
            const uint8_t* v = mStream->Bytes() + mStreamOffset + size_t(vertex) * mStreamStride;
            float p[3], uv[2], x, y;
            std::memcpy(p, v, sizeof p);
            std::memcpy(uv, v + at, sizeof uv);
            if (!glFilterWindowPosition(mTransform, p, mStates.viewport, x, y)) return false;
            // At window x 0.5 on a texture 64 wide, u = 0.5 / 64 gives offset 0 and passes; u = 0
            // gives -0.5 and fails.
            const float sx = uv[0] * width - x, sy = uv[1] * height - y;
            // The first corner sets the offset for its own triangle only, so sprites in one batch
            // may each have another.
            if (k == 0) {
                if (!glWholeNumber(sx) || !glWholeNumber(sy)) return false;
                dx = sx, dy = sy;
            } else if (sx != dx || sy != dy) {
                return false;
            }
        }
    }
    return true;
}
