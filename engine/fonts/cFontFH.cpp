// Sprite-sheet fonts: the sheet sprite, its cell table and state blocks.
#include "engine/fonts/cFontFH.h"

#include "engine/base/memAlloc.h"
#include "engine/base/logMessage.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"

#include <cmath>

// Loads a sprite sheet as a font and answers lookups in its cell table. Load takes the image first
// and then the table, and SetBlockCount comes last because it divides the image height by the
// block height that ParseCells has set. BlockForState turns a font state into one of those blocks.
cFontFH::cFontFH() = default;

cFontFH::~cFontFH() = default;

void cFontFH::Load(int quality)
{
    CBaseSprite::Load(quality);
    if (m_frameWidth == 0 || m_frameHeight == 0 || !m_fileName)
        return;
    // A parsed table is kept over later loads; a failed parse is tried again next time.
    if (!m_parsed) {
        const gString file = strReplaceExtension(m_fileName, "fh");
        void* bytes = nullptr;
        const int size = fileReadAll(file, &bytes);
        if (size > 0) {
            ParseCells(static_cast<const char*>(bytes), size);
            memFree(bytes);
        }
        if (!m_parsed)
            logMessage(0, "Font sheet %s: no cell table in %s\n",
                       fsPathForMessage(m_fileName).c_str(), fsPathForMessage(file).c_str());
    }
    SetBlockCount(m_imageHeight);
}

void cFontFH::SetBlockCount(int imageHeight)
{
    const int block = GetBlockHeight();
    // Rounding absorbs spare rows: with blocks 60 high, 185 rows give 3, and 20 rows give 0,
    // raised to 1 below.
    m_blockCount = block > 0 ? static_cast<int>(std::lround(double(imageHeight) / block)) : 1;
    if (m_blockCount < 1)
        m_blockCount = 1;
}

int cFontFH::BlockForState(int fontState) const
{
    const int s = fontState < 0 || fontState > 3 ? FONT_STATE_NORMAL : fontState;
    // Each case keeps the result below the block count, so drawing stays on the sheet.
    switch (m_blockCount) {
    case 1:
        return 0;
    case 2:
        return (s >> 1) & 1;
    case 3:
        return s == 0 ? 0 : s - 1;
    default:
        return s;
    }
}

const sFontCell* cFontFH::Cell(int code) const
{
    if (code < 0 || code >= static_cast<int>(m_cells.size()))
        return nullptr;
    return &m_cells[code];
}

const sFontCellMetrics* cFontFH::Metrics(int code) const
{
    if (code < 0 || code >= static_cast<int>(m_metrics.size()))
        return nullptr;
    return &m_metrics[code];
}
