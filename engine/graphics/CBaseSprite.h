// Sprites: named, reference-counted images whose animation frames are pieces of texture pages.
//
// The frame table has one row per animation frame; each row lists the pieces of that frame.
// Loading from image files, the animation layout and the sprite table build on this shape.
#pragma once

#include <cstdint>

struct CBaseTexture;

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

// The sprite interface.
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

    void Restore() override; // when not loaded: Load with the stored quality
    const char* GetName() override { return m_fileName; }
    virtual void Load(int quality);              // fills the frame table (nothing when loaded)
    virtual void Release();                      // drops every piece's page; not loaded afterwards
    virtual bool IsReloadable() { return true; } // may be released and loaded again from files

    int GetWidth() const { return m_frameWidth; }
    int GetHeight() const { return m_frameHeight; }
    bool IsLoaded() const { return m_loaded; }
    // Row count grows to at least rows; row's piece count to at least pieces (new pieces cleared).
    // The piece, or null when memory could not be had.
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
    uint32_t m_qualityKey = 0;
};
