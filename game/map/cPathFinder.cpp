// cPathFinder: the grid, paths between points, path lengths and obstacle rectangles.
#include "game/map/cPathFinder.h"

#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"

#include <cmath>
#include <cstdio>

// Answers path queries on a layered grid of cells and keeps that grid in step with the obstacles.
// CreateGrid sizes the parallel arrays, which share one record index, and loads the terrain.
// FindPath asks the cache first, then searches cell by cell, smooths the cell centres and stores
// the result. MarkArea and MarkAreaBeside write obstacles through ApplyArea, which also refreshes
// the neighbourhood masks, and then empty the cache, because a stored path may no longer fit the
// grid.
cPathFinder* gPathFinder = nullptr;

namespace {

int pathSegmentLength(const sPathPoint& a, const sPathPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    // Truncated for each segment: a step of (3, 4, 0) measures 5 and one of (1, 1, 0) measures 1,
    // so a path of many short segments sums to less than its true length.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace

bool sPathKeepBox::Holds(const sPathPoint& p) const
{
    // Both comparisons are strict, so the border is outside: with x 100 and halfX 10, the points
    // 91 to 109 are held and 90 and 110 are not.
    return std::fabs(static_cast<float>(p.x) - x) < static_cast<float>(halfX) &&
           std::fabs(static_cast<float>(p.y) - y) < static_cast<float>(halfY);
}

cPathFinder::cPathFinder() = default;

cPathFinder::~cPathFinder() = default;

void cPathFinder::CreateGrid(int mapWidth, int mapHeight, Core::cBinaryStream* stream)
{
    // The extra cell covers the remainder of the division and the far edge itself; a negative size
    // gives an empty grid.
    m_columns = mapWidth >= 0 ? mapWidth / kCellSize + 1 : 0;
    m_rows = mapHeight >= 0 ? mapHeight / kCellSize + 1 : 0;
    const size_t records = static_cast<size_t>(m_columns) * m_rows * kLayers;
    m_walk.assign(records, 0);
    m_obstacle.assign(records, -1);
    m_state.assign(records, sSearchState{0, 0});
    m_parent.assign(records, -1);
    m_open.assign(records, sOpenEntry{0, 0});
    m_blockedAround.assign(records, 0);
    // Search number 0 means that no search has run yet; Record reports no search data while it
    // stands.
    m_search = 0;
    m_openCount = 0;
    m_marked.clear();
    m_cache.Clear();
    // Straight-line distances in cells, tabulated by column, row and layer difference so that no
    // root is needed later. The fraction is dropped: differences (3, 4, 0) give 5 and (1, 1, 1)
    // give 1. The order here is layer, row, column, unlike the grid records, where the layers of
    // one cell lie together.
    m_distance.resize(static_cast<size_t>(m_columns) * m_rows * kLayers);
    for (int dl = 0; dl < kLayers; ++dl)
        for (int dr = 0; dr < m_rows; ++dr)
            for (int dc = 0; dc < m_columns; ++dc)
                m_distance[static_cast<size_t>((dl * m_rows + dr) * m_columns + dc)] =
                    static_cast<uint8_t>(std::sqrt(static_cast<double>(dc * dc + dr * dr + dl * dl)));
    // The stream holds one integer for each record, in record order. This assignment replaces the
    // whole byte, so the border flag below can only be added afterwards.
    if (stream && stream->HasBuffer())
        for (uint8_t& walk : m_walk)
            walk = static_cast<uint8_t>(stream->ReadInt() & PATH_WALK_MASK);
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column)
            if (column == 0 || row == 0 || column + 1 == m_columns || row + 1 == m_rows)
                for (int layer = 0; layer < kLayers; ++layer)
                    m_walk[static_cast<size_t>(RecordIndex(column, row, layer))] |= kWalkRing;
    // The masks are derived from the walk bytes, so they are built last, once terrain and border
    // are final.
    for (int layer = 0; layer < kLayers; ++layer)
        RefreshBlockedAround(0, 0, m_columns - 1, m_rows - 1, layer);
}

// Recomputes, for each cell of the rectangle, whether its whole 3 by 3 neighbourhood is blocked,
// once for terrain alone and once for all obstacles. The bounds are clamped here, so callers may
// pass a rectangle that reaches past the grid.
void cPathFinder::RefreshBlockedAround(int firstColumn, int firstRow, int lastColumn, int lastRow,
                                       int layer)
{
    m_partsValid[0] = m_partsValid[1] = false;
    firstColumn = firstColumn < 0 ? 0 : firstColumn;
    firstRow = firstRow < 0 ? 0 : firstRow;
    lastColumn = lastColumn >= m_columns ? m_columns - 1 : lastColumn;
    lastRow = lastRow >= m_rows ? m_rows - 1 : lastRow;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Both bits start set and one passable cell among the nine clears the matching bit.
            // Cells outside the grid count as border, so they never clear one.
            uint8_t blocked = kAroundBlockedTerrain | kAroundBlockedAll;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int c = column + dx;
                    const int r = row + dy;
                    const uint8_t walk =
                        InGrid(c, r) ? m_walk[static_cast<size_t>(RecordIndex(c, r, layer))] : kWalkRing;
                    if (!(walk & (kWalkRing | PATH_MODE_TERRAIN)))
                        blocked &= static_cast<uint8_t>(~kAroundBlockedTerrain);
                    if (!(walk & (kWalkRing | PATH_MODE_ALL)))
                        blocked &= static_cast<uint8_t>(~kAroundBlockedAll);
                }
            m_blockedAround[static_cast<size_t>(RecordIndex(column, row, layer))] = blocked;
        }
}

sPathPoint cPathFinder::CellCentre(int column, int row, int layer)
{
    // Columns begin at x = -kSideBand, hence the subtraction, while rows begin at y = 0. The
    // height is the base of the layer, not its middle.
    return sPathPoint{column * kCellSize - kSideBand + kCellSize / 2, row * kCellSize + kCellSize / 2,
                      layer * kCellSize};
}

sPathLayerRecord cPathFinder::Record(int column, int row, int layer) const
{
    sPathLayerRecord r;
    if (!InGrid(column, row) || layer < 0 || layer >= kLayers)
        return r;
    const size_t i = static_cast<size_t>(RecordIndex(column, row, layer));
    r.walkClass = m_walk[i] & PATH_WALK_MASK;
    r.obstacleId = m_obstacle[i];
    const sSearchState& s = m_state[i];
    // A stamp holds the search number above its lowest bit, and that bit is set for a closed
    // record: in search 5 an open record carries 10 and a closed one 11. Values left by earlier
    // searches fail this test, so the arrays need no clearing between searches.
    if (m_search != 0 && (s.stamp >> 1) == m_search) {
        r.cost = s.cost;
        r.estimate = Distance(column - m_goalColumn, row - m_goalRow, layer);
        r.parent = m_parent[i];
        r.closed = s.stamp & 1;
        for (int at = 0; !r.closed && at < m_openCount; ++at)
            if (m_open[static_cast<size_t>(at)].record == static_cast<int32_t>(i))
                r.openSlot = at;
    }
    return r;
}

bool cPathFinder::FindPath(cPath* out, const gPoint& from, const gPoint& to, int mode,
                           gArray<int>* collect)
{
    out->Clear();
    // The mode is replaced before the cache is asked, so the result is stored under the mode that
    // was really searched.
    if (gameDebugSwitch(DebugSwitch::Came_Map_Ignore_Path_Obstacles))
        mode = PATH_MODE_TERRAIN;
    if (gameDebugSwitch(DebugSwitch::Game_Map_Ignore_Path_Find)) {
        out->PushBack(sPathPoint{from.x, from.y, 0});
        out->PushBack(sPathPoint{to.x, to.y, 0});
        return true;
    }
    // A hit would skip the search that is handed the collect list, so such calls bypass the cache
    // here and again at the insert. A hit with an empty path is a remembered failure and returns
    // false.
    if (!collect && m_cache.Lookup(from, to, mode, out))
        return out->Count() > 0;

    if (SearchPath(&m_centres, from, to, mode, collect)) {
        gArray<sPathKeepBox> doors;
        gArray<sPathKeepBox> appearing;
        GatherKeepBoxes(doors, appearing);
        Smooth(m_centres, out, mode, doors, appearing);
    }
    // Failures are stored too: out is still empty then, which spares the next identical query a
    // full search.
    if (!collect)
        m_cache.Insert(from, to, mode, *out);
    return out->Count() > 0;
}

bool cPathFinder::SearchPath(cPath* centres, const gPoint& from, const gPoint& to, int mode,
                             gArray<int>* collect)
{
    centres->Clear();
    const int startColumn = ColumnOf(from.x);
    const int startRow = RowOf(from.y);
    const int goalColumn = ColumnOf(to.x);
    const int goalRow = RowOf(to.y);
    // Start and goal in one cell need no search; the centre is pushed twice so that the path still
    // has a first and a last point.
    if (startColumn == goalColumn && startRow == goalRow) {
        centres->PushBack(CellCentre(startColumn, startRow, 0));
        centres->PushBack(CellCentre(startColumn, startRow, 0));
        return true;
    }
    if (!Search(startColumn, startRow, goalColumn, goalRow, mode, collect, m_cells))
        return false;
    // Undoes the record index, (row * columns + column) * layers + layer. With 2 layers and 10
    // columns, for example, record 47 is layer 1 of cell 23, which is column 3 of row 2.
    for (int32_t record : m_cells) {
        const int layer = record % kLayers;
        const int cell = record / kLayers;
        centres->PushBack(CellCentre(cell % m_columns, cell / m_columns, layer));
    }
    return true;
}

int cPathFinder::PathLength(const gPoint& from, const gPoint& to, int mode)
{
    if (from.x == to.x && from.y == to.y)
        return 0;
    cPath path;
    // -1 tells an unreachable goal from a length of 0. Passing no collect list lets repeated
    // length queries be served from the cache.
    if (!FindPath(&path, from, to, mode, nullptr))
        return -1;
    int length = 0;
    for (int i = 1; i < path.Count(); ++i)
        length += pathSegmentLength(path.At(i - 1), path.At(i));
    return length;
}

void cPathFinder::ApplyArea(const gPoint& from, const gPoint& to, int objectId, int layer,
                            eAreaAction action)
{
    // The bounds start inverted and grow with each cell touched; a lastColumn still at -1 means
    // that the rectangle missed the grid.
    int firstColumn = m_columns, firstRow = m_rows, lastColumn = -1, lastRow = -1;
    // The rectangle is sampled every 5 units and its far edge is excluded: from 0 to 12 the
    // samples are 0, 5 and 10. Several samples can fall in one cell, which is harmless because
    // repeating an action on it changes nothing.
    for (int x = from.x; x < to.x; x += 5) {
        const int column = ColumnOf(x);
        if (x + kSideBand < 0 || column >= m_columns)
            continue;
        for (int y = from.y; y < to.y; y += 5) {
            const int row = RowOf(y);
            if (y < 0 || row >= m_rows)
                continue;
            firstColumn = column < firstColumn ? column : firstColumn;
            lastColumn = column > lastColumn ? column : lastColumn;
            firstRow = row < firstRow ? row : firstRow;
            lastRow = row > lastRow ? row : lastRow;
            const size_t i = static_cast<size_t>(RecordIndex(column, row, layer));
            if (action == AREA_CLEAR) {
                m_walk[i] &= static_cast<uint8_t>(~PATH_WALK_OBSTACLE);
                // Clearing ignores who owns the cell, so callers must mark the remaining obstacles
                // again. AREA_MARK takes a cell over from its owner, while the other marking
                // action fills only cells that no obstacle holds.
                m_obstacle[i] = -1;
            } else if (action == AREA_MARK || !(m_walk[i] & PATH_WALK_OBSTACLE)) {
                m_walk[i] |= PATH_WALK_OBSTACLE;
                m_obstacle[i] = objectId;
            }
        }
    }
    // Widened by one cell on each side, because a cell's mask also depends on its neighbours.
    if (lastColumn >= 0)
        RefreshBlockedAround(firstColumn - 1, firstRow - 1, lastColumn + 1, lastRow + 1, layer);
}

void cPathFinder::MarkArea(const gPoint& from, const gPoint& to, int objectId, bool set,
                           int layer)
{
    if (layer >= 0 && layer < kLayers && !m_walk.empty()) {
        // Marking a rectangle the object holds already leaves its others (MarkAreaBeside).
        if (set && FindArea(from, to, objectId, layer) >= 0) {
            ApplyArea(from, to, objectId, layer, AREA_MARK);
            m_cache.Clear();
            return;
        }
        // The cells an object marked are cleared where they were marked, wherever it stands
        // now: a moved obstacle leaves no cells blocked under its id.
        bool cleared = false;
        for (size_t i = 0; i < m_marked.size();) {
            // A copy, not a reference: the erase below shifts the later elements, and the corners
            // are still needed after it.
            const sMarkedArea area = m_marked[i];
            const bool same = area.from.x == from.x && area.from.y == from.y &&
                              area.to.x == to.x && area.to.y == to.y && area.layer == layer;
            if (area.objectId != objectId || area.layer != layer || (set && same)) {
                ++i;
                continue;
            }
            m_marked.erase(m_marked.begin() + static_cast<long>(i));
            ApplyArea(area.from, area.to, objectId, area.layer, AREA_CLEAR);
            cleared = true;
        }
        // With no recorded rectangle for this object and layer, the one passed in is cleared
        // instead.
        if (!set && !cleared)
            ApplyArea(from, to, objectId, layer, AREA_CLEAR);
        // Cells that another standing obstacle covers block again, naming that one.
        if (cleared || !set)
            for (const sMarkedArea& area : m_marked)
                ApplyArea(area.from, area.to, area.objectId, area.layer, AREA_MARK_FREE);
        if (set) {
            bool known = false;
            for (const sMarkedArea& area : m_marked)
                known = known || (area.objectId == objectId && area.layer == layer);
            if (!known)
                m_marked.push_back(sMarkedArea{from, to, objectId, layer});
            // Marked after the other obstacles were restored, so that shared cells end up naming
            // this object.
            ApplyArea(from, to, objectId, layer, AREA_MARK);
        }
    }
    m_cache.Clear();
    if (!set && m_barnId != -1)
        RevalidatePaths();
}

int cPathFinder::FindArea(const gPoint& from, const gPoint& to, int objectId, int layer) const
{
    for (size_t i = 0; i < m_marked.size(); ++i) {
        const sMarkedArea& area = m_marked[i];
        // Only an exact match of both corners counts; a rectangle that merely overlaps is a
        // different area.
        if (area.objectId == objectId && area.layer == layer && area.from.x == from.x &&
            area.from.y == from.y && area.to.x == to.x && area.to.y == to.y)
            return static_cast<int>(i);
    }
    return -1;
}

// Lets one object hold several rectangles on a layer: setting adds one and clearing removes just
// the exact match, where MarkArea drops all that the object holds on that layer.
void cPathFinder::MarkAreaBeside(const gPoint& from, const gPoint& to, int objectId, bool set,
                                 int layer)
{
    if (layer >= 0 && layer < kLayers && !m_walk.empty()) {
        if (set) {
            if (FindArea(from, to, objectId, layer) < 0)
                m_marked.push_back(sMarkedArea{from, to, objectId, layer});
            ApplyArea(from, to, objectId, layer, AREA_MARK);
        } else {
            const int held = FindArea(from, to, objectId, layer);
            if (held >= 0)
                m_marked.erase(m_marked.begin() + held);
            ApplyArea(from, to, objectId, layer, AREA_CLEAR);
            // The clearing may have opened cells that other rectangles cover, including this
            // object's own. If it holds x 0 to 20 and 10 to 30, removing the first clears up to 20
            // and this pass blocks the shared part again.
            for (const sMarkedArea& area : m_marked)
                ApplyArea(area.from, area.to, area.objectId, area.layer, AREA_MARK_FREE);
        }
    }
    m_cache.Clear();
    if (!set && m_barnId != -1)
        RevalidatePaths();
}

void cPathFinder::FormatStats(char* text, int size) const
{
    // Output longer than the buffer is cut and still terminated, provided size is at least 1.
    std::snprintf(text, static_cast<size_t>(size), "%d free of %d : memory: %d ",
                  m_cache.FreeCount(), cPathCache::kSize, m_cache.MemoryBytes());
}
