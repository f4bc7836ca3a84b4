// Sprites: named, reference-counted images whose animation frames are pieces of texture pages.
//
// The frame table has one row per animation frame; each row lists the pieces of that frame.
// A sprite comes from a description file beside its image ("name.xml", gXmlLite.h) or from one
// image file plus an optional alpha image: a power-of-two image gets a texture of its own, any
// other is cut into pieces of at most (P - 2) x (P - 2) pixels and packed with a one-pixel
// border into atlas pages of P x P. The sprite table and its reference rules are grSprite.h.
//
//   CSprite <- CBaseSprite <- CRenderTargetSprite (and the font and particle sprites)
#pragma once

#include "engine/graphics/gTextureSlotMap.h"

#include <cstdint>

struct CBaseTexture;
struct sTextureFormat;
class gXmlLite;

// One piece of an animation frame: a rectangle of a texture page placed inside the frame.
struct sSpriteFrame {
    uint8_t borderX, borderY;          // border pixels kept around the rectangle in its page
    uint8_t mirrorX, mirrorY;          // 1: the piece is drawn mirrored
    int16_t offsetX, offsetY;          // where the piece lies inside its frame
    uint16_t left, top, right, bottom; // page pixels, right and bottom exclusive
    CBaseTexture* page;                // one counted reference, or null

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct sSpriteFrameRow {
    int count;            // pieces
    sSpriteFrame* pieces; // memAlloc; new pieces start cleared
};

struct sSpriteFrameTable {
    int rowCount;
    sSpriteFrameRow* rows; // memAlloc
};

// The sprite interface. Every CSprite of the engine is a CBaseSprite.
class CSprite {
public:
    virtual ~CSprite() = default;
    virtual void Restore() = 0;
    virtual const char* GetName() { return nullptr; }
};

class CBaseSprite : public CSprite {
public:
    CBaseSprite();
    ~CBaseSprite() override; // releases the frames, frees the table and both names

    // When not loaded: Load with the stored quality, then the stored animation (period and row
    // count) again when both were ever set.
    void Restore() override;
    const char* GetName() override { return m_fileName; }
    // Fills the frame table from the files (nothing when loaded): the quality comes from the
    // quality list when the sprite's quality key is there. A missing image shows the box
    // "Sprite file was not found" and leaves the sprite 0 x 0 without pieces, loaded.
    virtual void Load(int quality);
    virtual void Release();                      // drops every piece; not loaded afterwards
    virtual bool IsReloadable() { return true; } // may be released and loaded again from files

    int GetWidth() const { return m_frameWidth; }
    int GetHeight() const { return m_frameHeight; }
    bool IsLoaded() const { return m_loaded; }
    int GetRowCount() const { return m_frames.rowCount; } // animation frames
    // Row for a time in ms: (|time| mod period) x rows / period; 0 when not animated.
    int GetFrameIndex(int time) const;
    // Stores period (ms) and row count (re-applied by Restore). An empty table gets rows empty
    // rows; a table of another row count is re-cut into rows horizontal bands of
    // nearest(image height / rows) pixels, top to bottom. Below one row, or above kMaxRows
    // (more than an image's pixel rows), nothing is cut.
    void SetAnimation(int period, int rows);
    static constexpr int kMaxRows = 32767;

    // Row's piece index gets a texture of its own (name null: the file name) showing the
    // source rectangle: 0 done, 1 when no such texture could be made.
    int UseRegularTexture(const char* name, int row, int index, const sTextureFormat* format,
                          const sTexRect& source, int markLoaded);
    // The source rectangle into atlas pages of the format with borders bx, by: cut into pieces
    // of at most (P - 2bx) x (P - 2by), full-size pieces on fresh pages of their own, the others
    // into the first page with room (a new page when none has).
    void PlaceInAtlas(int row, int index, const sTextureFormat* format, const sTexRect& source,
                      int bx, int by, int mark);
    // Sizes, period and rows read without loading (the description, else the image header).
    bool QuerySize();

    // Row's piece count grows to at least piece + 1 (rows likewise; new pieces cleared).
    // The piece, or null for a negative row or piece.
    sSpriteFrame* GrowFrameTable(int row, int piece);
    void FreeFrameTable(); // drops every page reference and frees the rows

    int16_t m_frameWidth = 0; // 0 x 0: no image
    int16_t m_frameHeight = 0;
    int m_refCount = 1;
    char* m_fileName = nullptr; // memAlloc, or null for unnamed sprites
    char* m_alphaFileName = nullptr;
    bool m_loaded = false;
    int m_quality = 0;        // given to the last load
    int m_reapplyPeriod = -1; // animation period (ms) to re-apply after a load; -1 never set
    int m_reapplyRows = -1;   // animation row count to re-apply; -1 never set
    sSpriteFrameTable m_frames = {0, nullptr};
    int m_localized = 0;
    uint16_t m_period = 0;    // ms for one pass over all rows; 0 not animated
    int16_t m_imageWidth = 0; // the whole image (all frames)
    int16_t m_imageHeight = 0;
    uint32_t m_qualityKey = 0; // grNameHash of the file name

private:
    void LoadDescription(const gXmlLite& description);
    void LoadSingleImage();
    bool QueryDescription(const gXmlLite& description);
};
