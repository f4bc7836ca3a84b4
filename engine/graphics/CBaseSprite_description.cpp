// A sprite from its description: rows are animation frames, their children the pieces, each
// piece a rectangle of a page image. Attributes are read by position (1 x, 2 y, 3 width,
// 4 height, 5 unused, 6 and 7 offset, 8 and 9 frame size, 10 page).
#include "engine/graphics/CBaseSprite.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"
#include "engine/files/filePath.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/gXmlLite.h"
#include "engine/graphics/sprImage.h"
#include "engine/graphics/sprPath.h"
#include "platform/os/osMessageBox.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kPieceAttributes = 10;

// Pages are numbered files when any ten-attribute piece names a page other than "0".
bool HasNumberedPages(const gXmlLite& doc, const gXmlLiteNode* atlas)
{
    for (int r = 0; r < atlas->ChildCount(); ++r) {
        const gXmlLiteNode* row = atlas->Child(r);
        for (int p = 0; p < row->ChildCount(); ++p) {
            const gXmlLiteNode* piece = row->Child(p);
            if (piece->AttributeCount() == kPieceAttributes + 1 &&
                std::strcmp(xmlAttributeText(doc, piece, kPieceAttributes), "0") != 0)
                return true;
        }
    }
    return false;
}

// Page n of gfx/hero.png: gfx/hero_0n.png (two digits, the last two of n).
std::string NumberedPage(const char* fileName, int n)
{
    const std::string name = fileName;
    const char* file = strFileNamePart(fileName);
    const char* dot = file ? std::strrchr(file, '.') : nullptr;
    const std::string base = dot ? name.substr(0, static_cast<size_t>(dot - fileName)) : name;
    const std::string extension = dot ? dot : "";
    char digits[8];
    std::snprintf(digits, sizeof digits, "_%d%d", (n / 10) % 10, n % 10);
    return base + digits + extension;
}

// "@file" names a page relative to the sprite's folder ('\' turned into '/').
std::string FolderPage(const char* fileName, const char* rest)
{
    std::string folder;
    strFolderPart(fileName, folder);
    std::string path = strJoinPathUtf8(folder.c_str(), rest);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Sums and products of the file's numbers, which may be anything, computed in 64 bits and held
// in the int range.
int DescriptionHeld(int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

void SetRectangle(sSpriteFrame& piece, int x, int y, int w, int h)
{
    const int xw = DescriptionHeld(int64_t(x) + w), yh = DescriptionHeld(int64_t(y) + h);
    piece.mirrorX = w < 0;
    piece.left = static_cast<uint16_t>(w < 0 ? xw : x);
    piece.right = static_cast<uint16_t>(w < 0 ? x : xw);
    piece.mirrorY = h < 0;
    piece.top = static_cast<uint16_t>(h < 0 ? yh : y);
    piece.bottom = static_cast<uint16_t>(h < 0 ? y : yh);
}

// The animation period: the sprite's own, else the file's frame time for every row.
int DescriptionPeriod(int own, const gXmlLite& doc, const gXmlLiteNode* atlas, int rows)
{
    return own ? own : DescriptionHeld(int64_t(xmlAttributeInt(doc, atlas, 3)) * rows);
}

} // namespace

void CBaseSprite::LoadDescription(const gXmlLite& doc)
{
    const gXmlLiteNode* atlas = doc.Child(0);
    const int rows = atlas->ChildCount();
    if (m_frames.rowCount != rows)
        FreeFrameTable(); // rows left from an earlier layout are not cut
    SetAnimation(DescriptionPeriod(m_period, doc, atlas, rows), rows);
    if (m_frames.rowCount != rows)
        return; // more rows than a sprite can have: the reader refuses such files before this
    const bool numbered = HasNumberedPages(doc, atlas);

    std::string lastPageText; // the page text of the last piece that loaded a page
    CBaseTexture* lastPage = nullptr;
    for (int i = 0; i < rows; ++i) {
        const gXmlLiteNode* rowNode = atlas->Child(i);
        sSpriteFrameRow& row = m_frames.rows[i];
        for (int j = 0; j < row.count; ++j)
            if (row.pieces[j].page)
                ReleaseFrame(row.pieces[j].page, &row.pieces[j]);
        memFree(row.pieces);
        row.count = rowNode->ChildCount();
        row.pieces = static_cast<sSpriteFrame*>(memAlloc(sizeof(sSpriteFrame) * row.count));
        std::memset(row.pieces, 0, sizeof(sSpriteFrame) * row.count);

        for (int j = 0; j < row.count; ++j) {
            const gXmlLiteNode* node = rowNode->Child(j);
            sSpriteFrame& piece = row.pieces[j];
            auto attribute = [&](int index) { return xmlAttributeInt(doc, node, index); };
            if (m_frameWidth == 0)
                m_frameWidth = m_imageWidth = static_cast<int16_t>(attribute(8));
            if (m_frameHeight == 0)
                m_frameHeight = m_imageHeight = static_cast<int16_t>(attribute(9));

            const std::string pageText = xmlAttributeText(doc, node, kPieceAttributes);
            if (lastPage && !lastPageText.empty() &&
                strCompareNoCase(pageText.c_str(), lastPageText.c_str()) == 0) {
                piece.page = texAddRef(lastPage);
            } else {
                int loaded = 0;
                if (!pageText.empty() && pageText[0] == '@') {
                    loaded = sprLoadPageFile(FolderPage(m_fileName, pageText.c_str() + 1).c_str(),
                                             &piece, 1);
                } else {
                    const std::string path =
                        numbered ? NumberedPage(m_fileName, std::atoi(pageText.c_str()))
                                 : std::string(m_fileName);
                    loaded = sprLoadPageFile(path.c_str(), &piece, 1);
                    if (!loaded)
                        appMessageBox(fsPathForMessage(m_fileName).c_str(), "file not found",
                                      OS_MB_OK);
                }
                lastPage = loaded ? piece.page : nullptr;
                lastPageText = pageText;
            }
            SetRectangle(piece, attribute(1), attribute(2), attribute(3), attribute(4));
            piece.offsetX = static_cast<int16_t>(attribute(6));
            piece.offsetY = static_cast<int16_t>(attribute(7));
        }
    }
}

bool CBaseSprite::QueryDescription(const gXmlLite& doc)
{
    const gXmlLiteNode* atlas = doc.Child(0);
    const int rows = atlas->ChildCount();
    SetAnimation(DescriptionPeriod(m_period, doc, atlas, rows), rows);
    const gXmlLiteNode* first = atlas->Child(0) ? atlas->Child(0)->Child(0) : nullptr;
    if (first && m_frameWidth == 0)
        m_frameWidth = m_imageWidth = static_cast<int16_t>(xmlAttributeInt(doc, first, 8));
    if (first && m_frameHeight == 0)
        m_frameHeight = m_imageHeight = static_cast<int16_t>(xmlAttributeInt(doc, first, 9));
    return true;
}
