// Map::cFogGrid: the fog of war's model. A mesh of 10-pixel cells over the whole game width
// whose vertices carry an opacity (alpha 0 clear .. 255 fogged), the pending animated reveals
// and covers, the level's fog-area counts and the fade that clears the fog once every area is
// open. Map::cFog (the map object) owns one and draws it with the level's fog image.
//
// Coordinates: callers pass game coordinates (map x + side offset). Column j stands at game
// x 10 j - 171 + side offset, so a game x becomes a grid x by x - side offset + 171 (the map x
// plus 171) whatever the screen width.
#pragma once

#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"
#include "engine/graphics/grStrip.h"

#include <cstdint>
#include <vector>

class CBaseSprite;
struct sRenderState;

namespace Core {
class cBinaryStream;
}
namespace Game {
struct cEvent;
}

namespace Map {

// One animated reveal or cover: after its delay both radii run between 0 and their targets.
struct cFogReveal {
    Core::cTimer delay;
    Core::cTimedValue radiusX;
    Core::cTimedValue radiusY;
    int32_t x = 0; // centre, game coordinates
    int32_t y = 0;
    bool removeWhenDone = false;
    bool reveal = true; // false: cover
};

class cFogGrid {
public:
    static constexpr int kCell = 10;
    static constexpr int kMaxColumns = 140; // 1366 wide
    static constexpr int kMaxRows = 78;     // 768 high
    static constexpr int kGridShift = 171;  // game x of column 0 on the narrow screen is -171
    static constexpr int kFoggedAlpha = 246;
    // Bytes of the opacities at the end of map.bin: rows x columns x (upper, lower) float32.
    static constexpr int kOpacityBytes = kMaxRows * kMaxColumns * 2 * 4;

    cFogGrid();

    // Columns b + (b mod 4) with b = width / 10 + 2, rows height / 10 + 2 (each capped at the
    // arrays), texture coordinates, positions for side offset 171 and no draw offset; every
    // vertex clear.
    void Init(int width, int height);
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    // Vertex alpha of column j, row r, upper (lower false) or lower vertex; 0 outside.
    int Alpha(int column, int row, bool lower) const;
    void SetAlpha(int column, int row, bool lower, int alpha); // clamped to 0..255
    void ClearAll();                                            // every vertex clear

    // Reads the opacities (rows x 140 columns x upper, lower float32, 0..1; NaN reads 0) from the
    // stream's position: alpha = round(255 x value). False (the grid cleared) when the stream
    // holds fewer bytes from its position.
    bool ReadOpacities(Core::cBinaryStream& stream);

    // Reveals (or covers) the ellipse around the game point; ry 0 means rx, rx 0 does nothing.
    void RevealEllipse(bool reveal, int x, int y, int rx, int ry, int sideOffset);
    // Whether the upper vertex of the cell holding the game point has alpha 246 or more; false
    // outside the grid.
    bool IsFogged(int x, int y, int sideOffset) const;

    // Level start: nothing opened, no fade, no pending record.
    void ResetLevel();
    void SetAreaCount(int count) { m_areaCount = count; }
    int AreaCount() const { return m_areaCount; }
    int OpenedCount() const { return m_openedCount; }
    bool AllOpened() const { return m_allOpened; }
    bool FadingOut() const { return m_fadingOut; }
    int PendingCount() const { return static_cast<int>(m_reveals.size()); }

    // GameEvent::FogAreaOpens (open a fog area) and 36 (cover); the event's map point gets the side
    // offset.
    void OnEvent(const Game::cEvent& event, int sideOffset);
    // Advances the pending records by dt and applies their ellipses.
    void Update(int32_t dt, int sideOffset);
    // Starts the fade once all areas are open; while fading (and not hidden) every alpha is
    // multiplied by 0.95, truncated.
    void UpdateAnimation(bool hidden);

    // Vertex positions for the side offset and the draw offset.
    void RefreshPositions(int sideOffset, int dx, int dy);
    // Each row as triangle strips of the image modulated by the vertex colours, one strip per
    // run of cells that are not fully clear, without the inner columns that add no pixels
    // (grStripDropFlatPairs); cells wholly off the width x height game screen (with a pixel to
    // spare) are left out. A run whose colours do not change downwards and that the next row
    // repeats with the same colours is drawn as one strip over both rows (grStripExtendDown).
    void Draw(const sRenderState& state, CBaseSprite* image, int width, int height);

private:
    void AddRecord(bool reveal, int x, int y, int rx, int ry, int duration, int delay,
                   bool removeWhenDone);
    int Index(int column, int row, bool lower) const
    {
        return row * kMaxColumns * 2 + column * 2 + (lower ? 1 : 0);
    }
    bool CellClear(int column, int row) const;

    std::vector<float> m_positions; // rows x 280 vertices, x then y
    std::vector<float> m_uvs;
    std::vector<uint32_t> m_colours; // ARGB, white with the vertex alpha
    float m_opacityScale = 255.0f;
    int m_columns = 0;
    int m_rows = 0;
    bool m_allOpened = false;
    bool m_fadingOut = false;
    int m_areaCount = 0;
    int m_openedCount = 0;
    std::vector<cFogReveal> m_reveals;
    sGrStrip m_strip; // a run as drawn
    std::vector<sGrStrip> m_held, m_nextHeld; // strips the next row may lengthen
    std::vector<char> m_heldUsed;             // which of them this row lengthened
};

} // namespace Map
