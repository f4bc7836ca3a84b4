// Sprite-sheet fonts: the font over one sheet.
#include "engine/fonts/cFontFH.h"

#include "engine/graphics/grSprite.h"

#include <cstdint>

// A sheet that is not the table's sprite under its name (a plain sprite held the name when the
// sheet was made) has no other holder than this font.
cWrappedFontFH::cWrappedFontFH(cFontFH* sheet)
    : m_sheet(sheet), m_ownsSheet(sheet && grFindSprite(sheet->GetName()) != sheet)
{
}

// The sheet is let go in Release, not here, so a font must end through Release.
cWrappedFontFH::~cWrappedFontFH() = default;

// Ends the font in a fixed order: the manager's entry, the sheet, then the object itself. The
// entry goes first so that the manager no longer lists a font being taken apart. The caller must
// not touch the font afterwards.
void cWrappedFontFH::Release()
{
    if (cFontManager* manager = cFontManager::InstanceIfExists())
        manager->Remove(this);
    // A sheet this font owns is not the sprite table's entry under its name, so it is deleted
    // directly. Otherwise the font gives back its reference and the sheet may live on for other
    // holders.
    if (m_ownsSheet)
        delete m_sheet;
    else
        grReleaseSprite(m_sheet);
    m_sheet = nullptr;
    delete this;
}

float cWrappedFontFH::GetGlyphLeft(int code)
{
    // Metrics gives null for a code it has no record for; that case and a font without a sheet
    // both answer 0.
    const sFontCellMetrics* m = m_sheet ? m_sheet->Metrics(code) : nullptr;
    return m ? m->left : 0.0f;
}

int cWrappedFontFH::GetGlyphWidth(int code)
{
    const sFontCellMetrics* m = m_sheet ? m_sheet->Metrics(code) : nullptr;
    return m ? m->width : 0;
}

float cWrappedFontFH::GetGlyphRight(int code)
{
    const sFontCellMetrics* m = m_sheet ? m_sheet->Metrics(code) : nullptr;
    return m ? m->right : 0.0f;
}

int cWrappedFontFH::GetGlyphX(int code)
{
    // The position comes from the sheet's cell table, while the bearings and width come from its
    // metrics.
    const sFontCell* c = m_sheet ? m_sheet->Cell(code) : nullptr;
    return c ? c->x : 0;
}

int cWrappedFontFH::GetGlyphY(int code)
{
    const sFontCell* c = m_sheet ? m_sheet->Cell(code) : nullptr;
    return c ? c->y : 0;
}

void cWrappedFontFH::SetGlyphLeft(int code, float value)
{
    // This writes into the sheet itself, so whatever else uses the same sheet sees the new value.
    if (m_sheet && m_sheet->Metrics(code))
        m_sheet->Metrics(code)->left = value;
}

void cWrappedFontFH::SetGlyphWidth(int code, int value)
{
    // Only the low 16 bits are kept: 65537 is stored as 1 and -1 as 65535.
    if (m_sheet && m_sheet->Metrics(code))
        m_sheet->Metrics(code)->width = static_cast<uint16_t>(value);
}

void cWrappedFontFH::SetGlyphRight(int code, float value)
{
    if (m_sheet && m_sheet->Metrics(code))
        m_sheet->Metrics(code)->right = value;
}

void cWrappedFontFH::SetGlyphX(int code, int value)
{
    if (m_sheet && m_sheet->Cell(code))
        m_sheet->Cell(code)->x = static_cast<uint16_t>(value);
}

void cWrappedFontFH::SetGlyphY(int code, int value)
{
    if (m_sheet && m_sheet->Cell(code))
        m_sheet->Cell(code)->y = static_cast<uint16_t>(value);
}

int cWrappedFontFH::GetHeight()
{
    if (!m_sheet)
        return 0;
    // A sheet without a positive line height of its own falls back to the height of its cells.
    return m_sheet->GetLineHeight() > 0 ? m_sheet->GetLineHeight() : m_sheet->GetCellHeight();
}
