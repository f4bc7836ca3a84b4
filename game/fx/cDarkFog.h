// Map::cDarkFog (type "night"): the night layer. A grid of 284 x 156 light levels over the game
// screen starts almost black (0.01) and is brightened around the registered light sources; the
// levels become the alphas of a mesh of black vertices, drawn into an 852 x 468 render target
// that is stretched over the screen. The map keeps the object named "Night" as the level's night
// layer (gNightObject); mapNightLayer gives it as this class.
//
// The levels are computed again only when the lights changed (added, removed, moved, another
// radius or current intensity) since the last computation, and each light touches only the
// cells of its bounding box; the lights still add per cell in registration order, so every level
// is the one a full pass over all cells gives.
//
// Files: cDarkFog.cpp (lights, levels, darkness test), cDarkFog_draw.cpp (the mesh and its
// drawing). Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "game/map/cObject.h"

#include <cstdint>
#include <utility>
#include <vector>

class CRenderTarget;
class CRenderTargetSprite;
struct cLightSource;

namespace Map {

constexpr int kNightColumns = 284;
constexpr int kNightRows = 156;
constexpr int kNightStripVertices = 2 * kNightColumns; // two per column in each row strip
constexpr float kNightCellWidth = 4.8098593f;          // 1366 / 284
constexpr float kNightCellHeight = 4.923077f;          // 768 / 156
constexpr float kNightVerticalFactor = 1.3f;           // light pools are 1.3 times wider than tall
constexpr float kNightBaseLevel = 0.01f;
constexpr float kNightDarkLevel = 0.1f; // a cell at this level or below is dark
constexpr int kNightTargetWidth = 852;
constexpr int kNightTargetHeight = 468;
constexpr int kNightLayer = 100;      // as constructed
constexpr int kNightLoadedLayer = 91; // from level load on

class cDarkFog : public cObject {
public:
    cDarkFog(); // layer 100, not clickable; every cell at the base level
    // Releases the target sprite and the render target and clears the map's night-layer
    // reference when it names this object; the lights belong to their owners.
    ~cDarkFog() override;
    cDarkFog(const cDarkFog&) = delete;
    cDarkFog& operator=(const cDarkFog&) = delete;

    // Every registered light's flicker advances (cLightSource.h). Always false.
    bool Update(int dt) override;
    // Under the profiler section "RENDER_NIGHT": the levels brought up to date, the target
    // cleared to ARGB 0, each row strip drawn in runs that skip fully lit stretches (and the
    // columns and rows the game screen does not show), each stretch of one level as one quad
    // (rows that are one such quad over the same columns as one quad together), then the
    // target sprite stretched to 1376 x 768 at (0, 0). Nothing before OnLevelLoaded.
    void Draw(const sDrawContext* context) override;
    // Creates the render target and its sprite, layer 91, the grid size and vertex positions.
    void OnLevelLoaded() override;

    // ---- Virtual operations added, in slot order ----------------------------------------------
    // Appends the light (a light added twice counts twice) and restarts its flicker.
    virtual void AddLight(cLightSource* light);
    // Removes the first entry equal to the light; the position it had, or the count when absent.
    virtual int32_t RemoveLight(cLightSource* light);

    // ---- Non-virtual operations ---------------------------------------------------------------
    // Whether the map point lies in darkness: its nearest cell (the map x plus the side offset)
    // has a level of at most 0.1, or lies off the grid.
    bool IsDark(gPoint mapPoint);
    // The level of a cell brought up to date; 0 off the grid.
    float GetLevel(int column, int row);
    // Computes the levels and vertex alphas again when the lights changed since the last time.
    void Refresh();
    // The runs of a row strip as drawn: the walk ends a run after three fully transparent
    // vertices in a row and begins the next two vertices before a vertex of non-zero alpha.
    // Calls draw(first vertex, vertex count) for each run that holds a non-transparent vertex.
    template <class RunFn> void ForEachRun(int row, RunFn draw) const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t columns = 0; // set at level load
    int32_t rows = 0;
    std::vector<float> vertexPositions;  // row r: 568 points (x, y), vertex 2c (3c, 3r), 2c+1 (3c, 3r + 3)
    std::vector<uint32_t> vertexColours; // row r: 568 ARGB colours, black with the cell's alpha
    std::vector<float> levels;           // cell (column, row) at column * 156 + row
    gSmallArray<cLightSource*, 20> lights;
    CRenderTarget* renderTarget = nullptr;
    CRenderTargetSprite* targetSprite = nullptr;

    int32_t recomputeCount = 0; // computations of the levels so far

private:
    struct sComputedLight {
        const cLightSource* light;
        int32_t x, y;
        float radius, intensity;
    };
    bool LightsChanged() const;
    void Recompute();
    void AddLightToLevels(const cLightSource& light);

    std::vector<sComputedLight> m_computed; // the lights as the levels last saw them
    std::vector<std::pair<int, int>> m_rowRuns; // the runs of a row as drawn (first, count)
    std::vector<float> m_runPositions;      // a run as drawn (mapNightMergeFlat)
    std::vector<uint32_t> m_runColours;
    bool m_computedOnce = false;
};

template <class RunFn> void cDarkFog::ForEachRun(int row, RunFn draw) const
{
    if (row < 0 || row >= kNightRows)
        return;
    const uint32_t* colours = &vertexColours[static_cast<size_t>(row) * kNightStripVertices];
    int first = 0;
    bool open = true;
    bool lit = false; // the open run holds a vertex of non-zero alpha
    int transparent = 0;
    for (int k = 0; k < kNightStripVertices; ++k) {
        const bool clear = (colours[k] >> 24) == 0;
        if (!open) {
            if (clear)
                continue;
            first = k >= 2 ? k - 2 : 0;
            open = true;
            lit = true;
            transparent = 0;
            continue;
        }
        transparent = clear ? transparent + 1 : 0;
        lit = lit || !clear;
        if (transparent == 3) {
            if (lit)
                draw(first, k - first);
            open = false;
            lit = false;
        }
    }
    if (open && lit)
        draw(first, kNightStripVertices - first);
}

// The vertex columns and row strips of the target that the stretch over a game screen of
// width x height samples, with one to spare: the rest of the target never reaches the screen.
struct sNightShown {
    int lastColumn; // vertex columns 0..lastColumn
    int lastRow;    // row strips 0..lastRow
};
sNightShown mapNightShown(int width, int height);
// A run (first vertex, count) cut at the shown columns; false when nothing of it is left.
bool mapNightShownRun(const sNightShown& shown, int first, int& count);
// The strip of count vertices (column pairs) copied without the pairs whose neighbours on both
// sides have their colours: the triangles of a stretch of one colour become one quad between the
// pairs that end it, with the same colour over the same pixels. Returns the vertices copied.
int mapNightMergeFlat(const float* positions, const uint32_t* colours, int count,
                      std::vector<float>& mergedPositions, std::vector<uint32_t>& mergedColours);

// The level's night layer: gNightObject when it names a night layer that exists, else null
// (also when it names an object of another class, even one already deleted).
cDarkFog* mapNightLayer();

} // namespace Map
