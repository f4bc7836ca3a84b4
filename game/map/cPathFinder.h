// cPathFinder: the level's path finder. A grid of 10-pixel cells in three layers over the
// 1366 × 768 map (137 × 77 cells), whose walk classes come from map.bin and from the obstacle
// objects standing on the map; a best-first search over 26 neighbours finds cell paths, which
// become cell-centre points, are shortened by line of sight and cached.
//
// Coordinates: map point (x, y) lies in cell ((x + 171) / 10, y / 10) (integer division);
// path points are cell centres (column × 10 − 166, row × 10 + 5, layer × 10). The outermost
// ring of cells is never entered. Modes are masks of the walk-class bits that block
// (PATH_MODE_ALL for walkers, PATH_MODE_TERRAIN to ignore obstacles).
//
// The search gives the paths of the plain algorithm (reset every record, find open entries by
// scanning): records carry the number of the search that last wrote them instead of being
// reset; push, pop and decrease keep its tie rules (a decrease, rare, still scans the heap).
// The search's records are split by use (stamp and cost read for every neighbour, parents
// written on improvement) so the hot parts stay small.
// Costs are 32-bit. Main thread only.
#pragma once

#include "engine/base/gArray.h"
#include "engine/base/gPoint.h"
#include "game/map/cPathCache.h"
#include "game/map/pathTypes.h"

#include <cstdint>
#include <vector>

namespace Core {
class cBinaryStream;
}
namespace Map {
class cObject;
}

// An obstacle rectangle that smoothing keeps points in: centre and half sizes.
struct sPathKeepBox {
    float x = 0.0f;
    float y = 0.0f;
    int halfX = 0;
    int halfY = 0;
    bool Holds(const sPathPoint& p) const;
};

class cPathFinder {
public:
    static constexpr int kCellSize = 10;
    static constexpr int kSideBand = 171; // map x of the grid's left edge is -171
    static constexpr int kLayers = 3;
    static constexpr int kMapWidth = 1366;
    static constexpr int kMapHeight = 768;
    // Bytes at the end of map.bin: 77 × 137 × 3 int32 walk classes, then the fog's
    // 78 × 140 × 2 float32 opacities.
    static constexpr int32_t kMapBinTail = 213948;

    cPathFinder();
    ~cPathFinder();
    cPathFinder(const cPathFinder&) = delete;
    cPathFinder& operator=(const cPathFinder&) = delete;

    // Sizes the grid for a map (size / 10 + 1 cells per axis, 3 layers) with empty records;
    // with a stream that holds a buffer, reads one int32 per layer record from its position
    // (rows, then columns, then layers) and keeps its low 7 bits as the walk class. A stream
    // that runs out leaves the rest 0.
    void CreateGrid(int mapWidth, int mapHeight, Core::cBinaryStream* stream);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    static int ColumnOf(int x) { return (x + kSideBand) / kCellSize; }
    static int RowOf(int y) { return y / kCellSize; }
    static sPathPoint CellCentre(int column, int row, int layer);
    // The record of a cell; the default record (walk class 0, no obstacle) outside the grid.
    sPathLayerRecord Record(int column, int row, int layer) const;
    // The walk class of a cell; 0 outside the grid.
    uint8_t WalkClass(int column, int row, int layer) const
    {
        return InGrid(column, row) && layer >= 0 && layer < kLayers
                   ? m_walk[static_cast<size_t>(RecordIndex(column, row, layer))] & PATH_WALK_MASK
                   : 0;
    }

    // A path from from to to (empty when there is none): true when one was found. Without a
    // collect list the cache is read first and the result stored in it; with one, the ids of
    // the obstacle objects met at the border of the searched area are appended to it (each
    // once) and the cache is left alone. Debug switches: Came_Map_Ignore_Path_Obstacles makes
    // the mode PATH_MODE_TERRAIN, Game_Map_Ignore_Path_Find gives (from, 0), (to, 0).
    bool FindPath(cPath* out, const gPoint& from, const gPoint& to, int mode,
                  gArray<int>* collect);
    // The searched cell path as cell centres, neither smoothed nor cached (FindPath's search
    // step; the collect list as there): true when one was found.
    bool SearchPath(cPath* centres, const gPoint& from, const gPoint& to, int mode,
                    gArray<int>* collect);
    // 0 for equal points, -1 without a path, else the sum of the truncated 3-D lengths of the
    // path's segments.
    int PathLength(const gPoint& from, const gPoint& to, int mode);

    // The path from the walker (its position plus its first support point) to a work point of
    // the target (its position plus that support point); workPoint -1 takes the one with the
    // shortest path. Empty for a target without support points or without a reachable one.
    bool FindPathToSubject(cPath* out, const Map::cObject* walker, const Map::cObject* target,
                           int mode, int workPoint);
    // The target's support point with the shortest path from the walker; -1 when none.
    int NearestWorkPoint(const Map::cObject* walker, const Map::cObject* target, int mode);
    // The length from the walker's position to the target's nearest work point; 0 when none.
    int PathLengthBetween(const Map::cObject* walker, const Map::cObject* target, int mode);
    // For each support index of the source, the path from the source's first work point to
    // the target's work point of that index, collecting the blocking obstacles.
    void PrecomputePaths(const Map::cObject* source, const Map::cObject* target,
                         gArray<int>* collect);

    // Marks (set) or clears the obstacle rectangle from..to on a layer: every cell under the
    // points x = from.x, from.x + 5, ... below to.x (y likewise) that lies in the grid. A
    // cell keeps blocking while another standing obstacle covers it, and then names that one.
    // An object marks one rectangle per layer, and its cells are cleared where it marked them:
    // clearing, or marking it elsewhere, frees the rectangle it marked last on that layer (the
    // given one only when it marked none).
    // Empties the cache; clearing re-checks the watched buildings.
    void MarkArea(const gPoint& from, const gPoint& to, int objectId, bool set, int layer);
    // As MarkArea, for an object that blocks several rectangles on a layer at once: setting adds
    // the rectangle to those the object marked; clearing frees only that rectangle (its other
    // ones keep blocking). MarkArea with clear still frees them all.
    void MarkAreaBeside(const gPoint& from, const gPoint& to, int objectId, bool set, int layer);

    // Reachability watch: the barn and the other buildings, by id.
    void SetBarn(int objectId) { m_barnId = objectId; }
    void AddWatchedBuilding(int objectId) { m_watched.PushBack(objectId); }
    int BarnId() const { return m_barnId; }
    const gArray<int>& WatchedBuildings() const { return m_watched; }
    // Each watched building that the barn now reaches (mode PATH_MODE_ALL) is told
    // (OnBecameReachable) and leaves the watch.
    void RevalidatePaths();

    // Debug overlays: under Game_Map_Show_Path_Find_Grid the grid around the pointer (a map
    // point; x 10000 for none) with layer 0 and the chosen layer; under Game_Map_Show_Path_Cache
    // the cache line.
    void DrawGrid(int layer, const gPoint& pointer) const;
    void DrawStats() const;
    // "<free> free of 512 : memory: <bytes> " into text.
    void FormatStats(char* text, int size) const;

    const cPathCache& Cache() const { return m_cache; }

    // Whether every pixel step from a to b lies in a cell without a bit of the mode (points
    // outside the grid pass). Points on one pixel row are stepped along x and z.
    bool LineOfSight(const sPathPoint& a, const sPathPoint& b, int mode) const;
    // The cell-centre points shortened by line of sight into out: the first point, every
    // point after which the sight from the last kept point breaks, and the last point. A
    // point inside a box of doors stays (the first one per door, which then leaves the list);
    // a point inside a box of appearing always stays.
    void Smooth(const cPath& points, cPath* out, int mode, gArray<sPathKeepBox>& doors,
                const gArray<sPathKeepBox>& appearing) const;

private:
    struct sOpenEntry {
        int32_t priority;
        int32_t record;
    };

    int RecordIndex(int column, int row, int layer) const
    {
        return (row * m_columns + column) * kLayers + layer;
    }
    bool InGrid(int column, int row) const
    {
        return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
    }
    // The cell path from start to goal (layer 0 both) as record indices; false when none.
    bool Search(int startColumn, int startRow, int goalColumn, int goalRow, int mode,
                gArray<int>* collect, std::vector<int32_t>& cells);
    struct sSearchRun;
    // The index of the object's marked rectangle that is exactly this one on the layer; -1.
    int FindArea(const gPoint& from, const gPoint& to, int objectId, int layer) const;
    enum eAreaAction { AREA_MARK, AREA_MARK_FREE, AREA_CLEAR };
    void ApplyArea(const gPoint& from, const gPoint& to, int objectId, int layer,
                   eAreaAction action);
    void GatherKeepBoxes(gArray<sPathKeepBox>& doors, gArray<sPathKeepBox>& appearing) const;

    struct sMarkedArea {
        gPoint from;
        gPoint to;
        int objectId;
        int layer;
    };

    // Search bookkeeping of a record: it counts only while stamp is the running search's
    // (2 × search: reached, open unless it is the goal; 2 × search + 1: closed).
    struct sSearchState {
        uint32_t stamp;
        int32_t cost;
    };
    // Bits of m_blockedAround: every cell of the 3 × 3 block around a record, on its layer,
    // blocks mode PATH_MODE_TERRAIN (1) or PATH_MODE_ALL (2), or is never entered.
    static constexpr uint8_t kAroundBlockedTerrain = 1;
    static constexpr uint8_t kAroundBlockedAll = 2;
    void RefreshBlockedAround(int firstColumn, int firstRow, int lastColumn, int lastRow,
                              int layer);
    // Connected parts of the cells open under PATH_MODE_TERRAIN (0) and PATH_MODE_ALL (1),
    // numbered from 1 (0: blocked or never entered), labelled again after a walk class changed.
    // A search whose start cannot step into the goal's part would end without a path.
    bool PartsJoin(int startColumn, int startRow, int goalColumn, int goalRow, int mode);
    void LabelParts(int which, int mode);
    // The unused top bit of a walk class marks the outer ring, never entered by a search.
    static constexpr uint8_t kWalkRing = 0x80;
    int Distance(int dc, int dr, int dl) const
    {
        return m_distance[static_cast<size_t>(((dl < 0 ? -dl : dl) * m_rows + (dr < 0 ? -dr : dr)) *
                                                  m_columns +
                                              (dc < 0 ? -dc : dc))];
    }

    int m_columns = 0;
    int m_rows = 0;
    // Per record (row by row, each cell its three layers):
    std::vector<uint8_t> m_walk;
    std::vector<int32_t> m_obstacle;
    std::vector<sSearchState> m_state;
    std::vector<int32_t> m_parent; // record reached from
    std::vector<uint8_t> m_blockedAround;
    std::vector<int32_t> m_part[2];
    bool m_partsValid[2] = {false, false};
    // Truncated Euclidean cell distance by |layer|, |row| and |column| difference.
    std::vector<uint8_t> m_distance;
    std::vector<sOpenEntry> m_open; // the heap: room for every record
    int m_openCount = 0;            // entries left in it by the latest search
    uint32_t m_search = 0; // number of the running (or latest) search
    int m_goalColumn = 0;  // goal of the latest search
    int m_goalRow = 0;
    std::vector<sMarkedArea> m_marked;
    std::vector<int32_t> m_cells;
    cPath m_centres; // the cell path's points before smoothing
    cPathCache m_cache;
    int m_barnId = -1;
    gArray<int> m_watched;
};

// The level's path finder: created and destroyed with the map; null outside a level.
extern cPathFinder* gPathFinder;
