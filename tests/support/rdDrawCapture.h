// Draw calls captured on the recorder device with their vertices, so that tests can check what
// was drawn where and in which colour (the recorder itself logs calls, not vertex data).
// rdUseDrawCapture() makes rdCreateSystem build capturing recorder devices; each draw then adds
// its primitive type, whether texture stage 0 was set, the stage-0 colour and alpha operations,
// the blend states, the viewport (where clipping cuts), and its vertices (x, y, diffuse,
// stage-0 texture coordinates, specular) to rdCapturedDraws(). While rdCaptureTexels() is true,
// a draw also keeps a copy of its stage-0 texture (A8R8G8B8 textures, and X8R8G8B8 ones read
// as opaque), for tests of what covers what. Quads arrive as four vertices
// each: top left, top right, bottom left, bottom right.
#pragma once

#include "platform/render/IRenderSystem.h"
#include "platform/render/cRenderTexture.h"
#include "platform/render/rdFormat.h"
#include "platform/render/recorder/cRecorderDevice.h"
#include "platform/render/recorder/rdRecorder.h"

#include <cstdint>
#include <cstring>
#include <vector>

struct sCapturedVertex {
    float x, y;
    uint32_t diffuse;
    float u = 0.0f, v = 0.0f;
    uint32_t specular = 0; // added to the textured colour
};

struct sCapturedDraw {
    uint32_t type;
    bool textured;
    std::vector<sCapturedVertex> vertices;
    uint32_t colorOp = 0, alphaOp = 0;               // texture stage 0
    uint32_t blendOn = 0, srcBlend = 0, destBlend = 0;
    sRenderViewport viewport{};
    // The stage-0 texture's pixels (B, G, R, A rows, width * 4 bytes each) when texels are kept.
    uint32_t texWidth = 0, texHeight = 0;
    std::vector<uint8_t> texels;
    // The texel at (u, v) (B, G, R, A); null outside the texture or without texels.
    const uint8_t* TexelAt(float u, float v) const
    {
        if (texels.empty() || u < 0.0f || v < 0.0f)
            return nullptr;
        const uint32_t x = static_cast<uint32_t>(u * static_cast<float>(texWidth));
        const uint32_t y = static_cast<uint32_t>(v * static_cast<float>(texHeight));
        return x < texWidth && y < texHeight ? &texels[(size_t(y) * texWidth + x) * 4] : nullptr;
    }
    // The alpha of the texel at (u, v); 0 outside the texture or without texels.
    uint8_t AlphaAt(float u, float v) const
    {
        const uint8_t* texel = TexelAt(u, v);
        return texel ? texel[3] : 0;
    }
};

inline std::vector<sCapturedDraw>& rdCapturedDraws()
{
    static std::vector<sCapturedDraw> draws;
    return draws;
}

// Whether draws keep a copy of their texture (off: most tests need only the vertices).
inline bool& rdCaptureTexels()
{
    static bool keep = false;
    return keep;
}

// Whether draws are captured at all (off: the device only logs, as the plain recorder does; a
// run that looks at one piece of drawing now and then turns it on for that piece).
inline bool& rdCaptureDraws()
{
    static bool on = true;
    return on;
}

// An untextured rectangle drawn as a quad: corners and colour.
struct sCapturedFill {
    int x0, y0, x1, y1;
    uint32_t colour;
    bool operator==(const sCapturedFill&) const = default;
};

// The untextured quads of the captured draws, in order (positions rounded).
inline std::vector<sCapturedFill> rdCapturedFills()
{
    std::vector<sCapturedFill> fills;
    for (const sCapturedDraw& draw : rdCapturedDraws()) {
        const bool quads = draw.type == RD_PT_TRIANGLELIST || draw.type == RD_PT_TRIANGLESTRIP;
        if (draw.textured || !quads)
            continue;
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            const sCapturedVertex& a = draw.vertices[i];
            const sCapturedVertex& d = draw.vertices[i + 3];
            fills.push_back({int(a.x + (a.x < 0 ? -0.5f : 0.5f)), int(a.y + (a.y < 0 ? -0.5f : 0.5f)),
                             int(d.x + (d.x < 0 ? -0.5f : 0.5f)), int(d.y + (d.y < 0 ? -0.5f : 0.5f)),
                             a.diffuse});
        }
    }
    return fills;
}

class cDrawCaptureDevice : public cRecorderDevice {
public:
    using cRecorderDevice::cRecorderDevice;

protected:
    tRenderResult DoDraw(const sRenderDraw& draw) override
    {
        if (!rdCaptureDraws())
            return RD_OK;
        sCapturedDraw out{};
        out.type = draw.type;
        out.textured = mTextures[0] != nullptr;
        out.colorOp = mStates.stage[0][RD_TSS_COLOROP];
        out.alphaOp = mStates.stage[0][RD_TSS_ALPHAOP];
        out.blendOn = mStates.render[RD_RS_ALPHABLENDENABLE];
        out.srcBlend = mStates.render[RD_RS_SRCBLEND];
        out.destBlend = mStates.render[RD_RS_DESTBLEND];
        out.viewport = mStates.viewport;
        const uint32_t format = mTextures[0] ? mTextures[0]->Desc().format : RD_FMT_UNKNOWN;
        if (rdCaptureTexels() && (format == RD_FMT_A8R8G8B8 || format == RD_FMT_X8R8G8B8) &&
            !mTextures[0]->IsRenderTarget()) {
            const cRenderTexture& texture = *mTextures[0];
            out.texWidth = texture.Desc().width;
            out.texHeight = texture.Desc().height;
            out.texels.reserve(size_t(out.texWidth) * out.texHeight * 4); // copied, not cleared first
            for (uint32_t row = 0; row < out.texHeight; ++row) {
                const uint8_t* from = texture.Pixels() + size_t(row) * texture.Pitch();
                out.texels.insert(out.texels.end(), from, from + size_t(out.texWidth) * 4);
            }
            if (format == RD_FMT_X8R8G8B8)
                for (size_t i = 3; i < out.texels.size(); i += 4)
                    out.texels[i] = 0xFF;
        }
        int64_t first = draw.startVertex, last = int64_t(draw.startVertex) + draw.vertexCount - 1;
        if (draw.indexed) {
            const uint8_t* indices = mIndices->Bytes() + size_t(draw.startIndex) * 2;
            first = 0xFFFF;
            last = 0;
            for (uint32_t i = 0; i < draw.vertexCount; ++i) {
                const int64_t index = indices[2 * i] | (indices[2 * i + 1] << 8);
                first = index < first ? index : first;
                last = index > last ? index : last;
            }
            first += draw.baseVertex;
            last += draw.baseVertex;
        }
        const uint8_t* base = mStream->Bytes() + mStreamOffset;
        for (int64_t v = first; v <= last; ++v) {
            const uint8_t* vertex = base + size_t(v) * mStreamStride;
            sCapturedVertex c{};
            std::memcpy(&c.x, vertex, sizeof(float));
            std::memcpy(&c.y, vertex + sizeof(float), sizeof(float));
            if (draw.layout.diffuse >= 0)
                std::memcpy(&c.diffuse, vertex + draw.layout.diffuse, sizeof(uint32_t));
            if (draw.layout.specular >= 0)
                std::memcpy(&c.specular, vertex + draw.layout.specular, sizeof(uint32_t));
            if (draw.layout.tex[0] >= 0) {
                std::memcpy(&c.u, vertex + draw.layout.tex[0], sizeof(float));
                std::memcpy(&c.v, vertex + draw.layout.tex[0] + sizeof(float), sizeof(float));
            }
            out.vertices.push_back(c);
        }
        rdCapturedDraws().push_back(std::move(out));
        return RD_OK;
    }
};

class cDrawCaptureSystem : public IRenderSystem {
public:
    explicit cDrawCaptureSystem(cRenderCallLog* log = nullptr,
                                const sRecorderOptions& options = rdRecorderDefaults())
        : m_options(options), m_log(log)
    {
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override
    {
        if (--m_refs > 0)
            return m_refs;
        delete this;
        return 0;
    }
    tRenderResult GetDeviceCaps(sRenderCaps& caps) override
    {
        caps = m_options.caps;
        return RD_OK;
    }
    tRenderResult GetAdapterDisplayMode(sRenderDisplayMode& mode) override
    {
        mode = m_options.mode;
        return RD_OK;
    }
    tRenderResult CheckDeviceFormat(uint32_t, uint32_t usage, uint32_t type, uint32_t format) override
    {
        return rdFormatSupported(usage, type, format) ? RD_OK : RD_ERR_NOTAVAILABLE;
    }
    tRenderResult CreateDevice(uint32_t, sRenderPresentParams& params, IRenderDevice** device) override
    {
        if (!device)
            return RD_ERR_INVALIDCALL;
        auto* made = new cDrawCaptureDevice(m_options.caps, m_options.mode, m_log);
        const tRenderResult r = made->Open(params);
        if (r != RD_OK) {
            made->Release();
            made = nullptr;
        }
        *device = made;
        return r;
    }

private:
    uint32_t m_refs = 1;
    sRecorderOptions m_options = rdRecorderDefaults();
    cRenderCallLog* m_log = nullptr;
};

// From now on rdCreateSystem makes capturing recorder systems (rdSetSystemFactory(null): gl);
// with a log their devices also log their calls there, as the plain recorder does; the options
// give the display mode they answer (the desktop the game sizes its screen for).
inline void rdUseDrawCapture(cRenderCallLog* log = nullptr,
                             const sRecorderOptions& options = rdRecorderDefaults())
{
    rdCapturedDraws().clear();
    static cRenderCallLog* s_log;
    static sRecorderOptions s_options;
    s_log = log;
    s_options = options;
    rdSetSystemFactory([]() -> IRenderSystem* { return new cDrawCaptureSystem(s_log, s_options); });
}
