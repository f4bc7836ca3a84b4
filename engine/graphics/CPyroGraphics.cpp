// The particle library's graphics device.
#include "engine/graphics/CPyroGraphics.h"

#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/CPyroTexture.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDevice.h"

namespace PyroParticles {

// Each uv runs 0 to 1 over the piece and is scaled and shifted into the page: with left 64 and
// right 128 on a page 256 wide, uScale and uBase are both 0.25, so u 1 becomes 0.5. The caller
// provides room for count x 4 vertices in out.
void pyroBuildQuads(const sParticleVertex* source, int count, const sSpriteFrame& piece,
                    int pageWidth, int pageHeight, sVertexXYZDST2* out)
{
    const float w = static_cast<float>(pageWidth), h = static_cast<float>(pageHeight);
    const float uScale = float(piece.right - piece.left) / w, uBase = float(piece.left) / w;
    const float vScale = float(piece.bottom - piece.top) / h, vBase = float(piece.top) / h;
    static constexpr int kOrder[4] = {0, 1, 3, 2}; // around the quad -> the batch's quad order
    for (int p = 0; p < count; ++p, source += 4) {
        for (int k : kOrder) {
            const sParticleVertex& v = source[k];
            *out++ = sVertexXYZDST2{v.x,  v.y, 0.0f, v.color, 0u, v.u * uScale + uBase,
                                    v.v * vScale + vBase, 0.0f, 0.0f};
        }
    }
}

CPyroGraphics::CPyroGraphics() : m_state(4, 4, 1, GR_BLEND_ALPHA) {}

int CPyroGraphics::SetBlendMode(int source, int destination)
{
    // The source takes the low four bits and the destination the high four. The cast drops what
    // passes bit 7, so destination 15 gives 256 and leaves the high bits 0.
    m_state.blend = static_cast<uint8_t>(((source + 1) & 15) ^ ((destination + 1) * 16));
    return 0;
}

int CPyroGraphics::CreateVertexBuffer(PyroGraphics::IVertexBuffer** out, int, int, int, int)
{
    if (!out)
        return -1;
    *out = new CPyroVertexBuffer();
    return 0;
}

int CPyroGraphics::CreateTexture(PyroGraphics::ITexture** out, PyroGraphics::CBitmap* bitmap,
                                 int)
{
    if (!out)
        return -1;
    *out = nullptr;
    const int largest = grGetAtlasPageSize() - 2;
    // These checks have to come before the constructor, whose sprite copies width x height x 4
    // bytes without testing anything itself. Because of that copy the bitmap need not outlive this
    // call.
    if (!bitmap || !bitmap->m_pixels || bitmap->m_width < 1 || bitmap->m_height < 1 ||
        bitmap->m_width > largest || bitmap->m_height > largest)
        return -1;
    *out = new CPyroTexture(this, *bitmap);
    return 0;
}

int CPyroGraphics::CreateBitmap(PyroGraphics::CBitmap** out, void* pixels, int width, int height,
                                int flags)
{
    if (!out)
        return -1;
    *out = new PyroGraphics::CBitmap(pixels, width, height, flags);
    return 0;
}

int CPyroGraphics::SetTexture(int, PyroGraphics::ITexture* texture)
{
    // The cast relies on each texture given here having come from CreateTexture. Null is accepted
    // and makes DrawVertices draw nothing.
    m_texture = static_cast<CPyroTexture*>(texture);
    return 0;
}

void CPyroGraphics::ForgetTexture(CPyroTexture* texture)
{
    // Called from the texture's destructor. The comparison keeps a different current texture in
    // place when one that is not in use goes away.
    if (m_texture == texture)
        m_texture = nullptr;
}

int CPyroGraphics::DrawVertices(PyroGraphics::IVertexBuffer* buffer, int first, int count, int)
{
    // Compared by subtraction, after first is known not to be negative, because first + count
    // could overflow for large arguments.
    if (!buffer || first < 0 || count < 1 || count > kParticlesPerDraw - first || !m_texture)
        return 0;
    CPyroSprite* sprite = m_texture->GetSprite();
    if (!sprite)
        return 0;
    // Restore goes before any read of the frame table: a Load places the piece anew and can change
    // its page and rectangle.
    sprite->Restore();
    if (sprite->m_frames.rowCount < 1 || sprite->m_frames.rows[0].count < 1)
        return 0;
    const sSpriteFrame& piece = sprite->m_frames.rows[0].pieces[0];
    CBaseTexture* page = piece.page;
    const auto* source = static_cast<const sParticleVertex*>(buffer->GetBuffer());
    // The page is null when no particle page could take the piece, and a page side of 0 would
    // divide by zero in pyroBuildQuads.
    if (!page || page->GetWidth() < 1 || page->GetHeight() < 1 || !source)
        return 0;
    // The batch takes its vertex count from the array itself, so the array must hold exactly this
    // draw's vertices and none from a larger earlier one.
    if (m_vertices.Count() != count * 4)
        m_vertices.Resize(count * 4);
    pyroBuildQuads(source + size_t(first) * 4, count, piece, page->GetWidth(), page->GetHeight(),
                   m_vertices.Data());
    grDrawVertices2(m_vertices, GR_PT_QUADLIST, count, m_state, page, nullptr);
    return 0;
}

} // namespace PyroParticles
