// Sprite-sheet fonts: the font over one sheet.
#include "engine/fonts/cFontFH.h"

#include "engine/graphics/grSprite.h"

#include <cstdint>

cWrappedFontFH::cWrappedFontFH(cFontFH* sheet) : m_sheet(sheet) {}

cWrappedFontFH::~cWrappedFontFH() = default;

void cWrappedFontFH::Release()
{
    if (cFontManager* manager = cFontManager::InstanceIfExists())
        manager->Remove(this);
    // A sheet made while a plain sprite held its name stays out of the table: this font is its
    // only holder.
    if (m_sheet && grFindSprite(m_sheet->GetName()) != m_sheet)
        delete m_sheet;
    else
        grReleaseSprite(m_sheet);
    m_sheet = nullptr;
    delete this;
}

float cWrappedFontFH::GetGlyphLeft(int code)
{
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
    if (m_sheet && m_sheet->Metrics(code))
        m_sheet->Metrics(code)->left = value;
}

void cWrappedFontFH::SetGlyphWidth(int code, int value)
{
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
    return m_sheet->GetLineHeight() > 0 ? m_sheet->GetLineHeight() : m_sheet->GetCellHeight();
}
