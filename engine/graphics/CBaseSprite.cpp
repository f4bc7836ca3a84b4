// The sprite base: frame table storage, restore and release.
#include "engine/graphics/CBaseSprite.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/sprTableForget.h"

#include <cstring>

CBaseSprite::CBaseSprite() = default;

CBaseSprite::~CBaseSprite()
{
    // This call comes before anything is freed, while the sprite's names and frame table are still
    // whole.
    sprTableForget(this);
    CBaseSprite::Release();
    // Release returns early for a sprite that is not loaded, yet SetAnimation may have given it
    // rows, so the table is freed here as well; after a real Release it is already empty.
    FreeFrameTable();
    strFree(&m_fileName);
    strFree(&m_alphaFileName);
}

void CBaseSprite::Restore()
{
    if (m_loaded)
        return;
    Load(m_quality);
    // The layout follows the load because SetAnimation re-cuts the pieces the table holds at that
    // moment.
    if (m_reapplyPeriod >= 0 && m_reapplyRows >= 0)
        SetAnimation(m_reapplyPeriod, m_reapplyRows);
}

void CBaseSprite::Release()
{
    if (!m_loaded)
        return;
    grFlushBatch(); // queued quads may still show these pages
    FreeFrameTable();
    m_loaded = false;
}

sSpriteFrame* CBaseSprite::GrowFrameTable(int row, int piece)
{
    if (row < 0 || piece < 0)
        return nullptr;
    // Asking for row 4 of a table of 2 makes 5 rows: 0 and 1 keep their piece arrays, 2 to 4 start
    // with none.
    if (row >= m_frames.rowCount) {
        const int rows = row + 1;
        auto* grown = static_cast<sSpriteFrameRow*>(memAlloc(sizeof(sSpriteFrameRow) * rows));
        if (m_frames.rowCount)
            std::memcpy(grown, m_frames.rows, sizeof(sSpriteFrameRow) * m_frames.rowCount);
        std::memset(grown + m_frames.rowCount, 0,
                    sizeof(sSpriteFrameRow) * (rows - m_frames.rowCount));
        memFree(m_frames.rows);
        m_frames.rows = grown;
        m_frames.rowCount = rows;
    }
    sSpriteFrameRow& r = m_frames.rows[row];
    // Growth moves the row's pieces to a new block, so piece pointers handed out earlier for this
    // row go stale. Page references move with the bytes, and no count changes.
    if (piece >= r.count) {
        const int count = piece + 1;
        auto* grown = static_cast<sSpriteFrame*>(memAlloc(sizeof(sSpriteFrame) * count));
        if (r.count)
            std::memcpy(grown, r.pieces, sizeof(sSpriteFrame) * r.count);
        std::memset(grown + r.count, 0, sizeof(sSpriteFrame) * (count - r.count));
        memFree(r.pieces);
        r.pieces = grown;
        r.count = count;
    }
    return &r.pieces[piece];
}

void CBaseSprite::FreeFrameTable()
{
    for (int i = 0; i < m_frames.rowCount; ++i) {
        sSpriteFrameRow& row = m_frames.rows[i];
        for (int j = 0; j < row.count; ++j)
            if (row.pieces[j].page)
                ReleaseFrame(row.pieces[j].page, &row.pieces[j]);
        memFree(row.pieces);
    }
    memFree(m_frames.rows);
    // The emptied table makes a second call harmless.
    m_frames = sSpriteFrameTable{0, nullptr};
}
