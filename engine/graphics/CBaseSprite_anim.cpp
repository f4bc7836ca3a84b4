// The sprite's animation layout: frame choice by time and re-cutting one image into bands.
#include "engine/graphics/CBaseSprite.h"

#include "engine/base/memAlloc.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grGlobals.h"

#include <cstdlib>
#include <cstring>

int CBaseSprite::GetFrameIndex(int time) const
{
    if (m_period == 0)
        return 0;
    const long long since = std::llabs(static_cast<long long>(time)) % m_period;
    return static_cast<int>(since * m_frames.rowCount / m_period);
}

namespace {

// The part of an old piece inside the band [top, bottom) of a frame width wide, or false when
// the piece has none; base is the image row where the piece's old frame begins. The copy holds
// a page reference only when reference is set.
bool ClipToBand(const sSpriteFrame& piece, int base, int frameWidth, int top, int bottom,
                sSpriteFrame& out, bool reference)
{
    const int x = piece.offsetX, y = base + piece.offsetY;
    if (x < 0 || x >= frameWidth || x + piece.Width() == 0 || y >= bottom ||
        y + piece.Height() <= top)
        return false;
    out = sSpriteFrame{};
    out.mirrorX = piece.mirrorX;
    out.mirrorY = piece.mirrorY;
    out.offsetX = piece.offsetX;
    out.left = piece.left;
    out.top = piece.top;
    out.right = piece.right;
    out.bottom = piece.bottom;
    if (y > top) {
        out.offsetY = static_cast<int16_t>(y - top);
    } else {
        out.offsetY = 0;
        out.top = static_cast<uint16_t>(piece.top + (top - y));
    }
    if (x + piece.Width() > frameWidth)
        out.right = static_cast<uint16_t>(frameWidth - x + piece.left);
    if (y + piece.Height() > bottom)
        out.bottom = static_cast<uint16_t>(bottom - y + piece.top);
    out.page = reference ? texAddRef(piece.page) : piece.page;
    return true;
}

} // namespace

void CBaseSprite::SetAnimation(int period, int rows)
{
    m_reapplyPeriod = period;
    m_period = static_cast<uint16_t>(period);
    m_reapplyRows = rows;
    if (rows < 1 || rows > kMaxRows)
        return; // more rows than an image (at most 32767 pixels high) has pixel rows
    if (m_frames.rowCount == 0) { // rows without pieces
        memFree(m_frames.rows);
        m_frames.rows = static_cast<sSpriteFrameRow*>(memAlloc(sizeof(sSpriteFrameRow) * rows));
        std::memset(m_frames.rows, 0, sizeof(sSpriteFrameRow) * rows);
        m_frames.rowCount = rows;
        return;
    }
    if (m_frames.rowCount == rows)
        return;

    // Old rows are bands stacked from the top (one row: the whole image).
    const sSpriteFrameTable old = m_frames;
    const int oldBandHeight = m_frameHeight;
    const int bandHeight = grRound(static_cast<double>(m_imageHeight) / rows);
    m_frameHeight = static_cast<int16_t>(bandHeight);
    m_frames.rowCount = rows;
    m_frames.rows = static_cast<sSpriteFrameRow*>(memAlloc(sizeof(sSpriteFrameRow) * rows));
    for (int i = 0; i < rows; ++i) {
        const int top = i * bandHeight;
        const int bottom =
            (i + 1) * bandHeight < m_imageHeight ? (i + 1) * bandHeight : m_imageHeight;
        int count = 0; // the band's pieces: counted first, then copied
        sSpriteFrame clipped;
        for (int r = 0; r < old.rowCount; ++r)
            for (int p = 0; p < old.rows[r].count; ++p)
                if (ClipToBand(old.rows[r].pieces[p], r * oldBandHeight, m_frameWidth, top, bottom,
                               clipped, false))
                    ++count;
        auto* pieces = static_cast<sSpriteFrame*>(memAlloc(sizeof(sSpriteFrame) * count));
        int used = 0;
        for (int r = 0; r < old.rowCount; ++r)
            for (int p = 0; p < old.rows[r].count && used < count; ++p)
                if (ClipToBand(old.rows[r].pieces[p], r * oldBandHeight, m_frameWidth, top, bottom,
                               pieces[used], true))
                    ++used;
        m_frames.rows[i] = sSpriteFrameRow{used, pieces};
    }
    grFlushBatch(); // queued quads may show a page that loses its last piece here
    for (int r = 0; r < old.rowCount; ++r) {
        for (int p = 0; p < old.rows[r].count; ++p)
            texDropRef(old.rows[r].pieces[p].page);
        memFree(old.rows[r].pieces);
    }
    memFree(old.rows);
}
