// cPathFinder: the grid, paths between points, path lengths and obstacle rectangles.
#include "game/map/cPathFinder.h"

#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"

#include <cmath>
#include <cstdio>

cPathFinder* gPathFinder = nullptr;

namespace {

const sPathLayerRecord kOutsideRecord{};

int pathSegmentLength(const sPathPoint& a, const sPathPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace

bool sPathKeepBox::Holds(const sPathPoint& p) const
{
    return std::fabs(static_cast<float>(p.x) - x) < static_cast<float>(halfX) &&
           std::fabs(static_cast<float>(p.y) - y) < static_cast<float>(halfY);
}

cPathFinder::cPathFinder()
{
    m_open.Reserve(100);
}

cPathFinder::~cPathFinder() = default;

void cPathFinder::CreateGrid(int mapWidth, int mapHeight, Core::cBinaryStream* stream)
{
    m_columns = mapWidth >= 0 ? mapWidth / kCellSize + 1 : 0;
    m_rows = mapHeight >= 0 ? mapHeight / kCellSize + 1 : 0;
    m_records.assign(static_cast<size_t>(m_columns) * m_rows * kLayers, sPathLayerRecord{});
    m_search = 0;
    m_marked.clear();
    m_cache.Clear();
    m_neighbourIndex.clear();
    for (int dl = -1; dl <= 1; ++dl)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0 || dl != 0)
                    m_neighbourIndex.push_back((dy * m_columns + dx) * kLayers + dl);
    if (!stream || !stream->HasBuffer())
        return;
    for (sPathLayerRecord& r : m_records)
        r.walkClass = static_cast<uint8_t>(stream->ReadInt() & PATH_WALK_MASK);
}

sPathPoint cPathFinder::CellCentre(int column, int row, int layer)
{
    return sPathPoint{column * kCellSize - kSideBand + kCellSize / 2, row * kCellSize + kCellSize / 2,
                      layer * kCellSize};
}

const sPathLayerRecord& cPathFinder::Record(int column, int row, int layer) const
{
    if (!InGrid(column, row) || layer < 0 || layer >= kLayers)
        return kOutsideRecord;
    return m_records[RecordIndex(column, row, layer)];
}

bool cPathFinder::FindPath(cPath* out, const gPoint& from, const gPoint& to, int mode,
                           gArray<int>* collect)
{
    out->Clear();
    if (gameDebugSwitch(DebugSwitch::Came_Map_Ignore_Path_Obstacles))
        mode = PATH_MODE_TERRAIN;
    if (gameDebugSwitch(DebugSwitch::Game_Map_Ignore_Path_Find)) {
        out->PushBack(sPathPoint{from.x, from.y, 0});
        out->PushBack(sPathPoint{to.x, to.y, 0});
        return true;
    }
    if (!collect && m_cache.Lookup(from, to, mode, out))
        return out->Count() > 0;

    if (SearchPath(&m_centres, from, to, mode, collect)) {
        gArray<sPathKeepBox> doors;
        gArray<sPathKeepBox> appearing;
        GatherKeepBoxes(doors, appearing);
        Smooth(m_centres, out, mode, doors, appearing);
    }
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
    if (startColumn == goalColumn && startRow == goalRow) {
        centres->PushBack(CellCentre(startColumn, startRow, 0));
        centres->PushBack(CellCentre(startColumn, startRow, 0));
        return true;
    }
    if (!Search(startColumn, startRow, goalColumn, goalRow, mode, collect, m_cells))
        return false;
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
    for (int x = from.x; x < to.x; x += 5) {
        const int column = ColumnOf(x);
        if (x + kSideBand < 0 || column >= m_columns)
            continue;
        for (int y = from.y; y < to.y; y += 5) {
            const int row = RowOf(y);
            if (y < 0 || row >= m_rows)
                continue;
            sPathLayerRecord& r = m_records[RecordIndex(column, row, layer)];
            if (action == AREA_CLEAR) {
                r.walkClass &= static_cast<uint8_t>(~PATH_WALK_OBSTACLE);
                r.obstacleId = -1;
            } else if (action == AREA_MARK || !(r.walkClass & PATH_WALK_OBSTACLE)) {
                r.walkClass |= PATH_WALK_OBSTACLE;
                r.obstacleId = objectId;
            }
        }
    }
}

void cPathFinder::MarkArea(const gPoint& from, const gPoint& to, int objectId, bool set,
                           int layer)
{
    if (layer >= 0 && layer < kLayers && !m_records.empty()) {
        if (set) {
            bool known = false;
            for (sMarkedArea& area : m_marked)
                if (area.objectId == objectId && area.layer == layer) {
                    area.from = from;
                    area.to = to;
                    known = true;
                }
            if (!known)
                m_marked.push_back(sMarkedArea{from, to, objectId, layer});
            ApplyArea(from, to, objectId, layer, AREA_MARK);
        } else {
            for (size_t i = 0; i < m_marked.size();)
                if (m_marked[i].objectId == objectId && m_marked[i].layer == layer)
                    m_marked.erase(m_marked.begin() + static_cast<long>(i));
                else
                    ++i;
            ApplyArea(from, to, objectId, layer, AREA_CLEAR);
            // Cells that another standing obstacle covers block again, naming that one.
            for (const sMarkedArea& area : m_marked)
                if (area.layer == layer)
                    ApplyArea(area.from, area.to, area.objectId, layer, AREA_MARK_FREE);
        }
    }
    m_cache.Clear();
    if (!set && m_barnId != -1)
        RevalidatePaths();
}

void cPathFinder::FormatStats(char* text, int size) const
{
    std::snprintf(text, static_cast<size_t>(size), "%d free of %d : memory: %d ",
                  m_cache.FreeCount(), cPathCache::kSize, m_cache.MemoryBytes());
}
