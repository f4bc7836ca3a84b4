// cPathFinder's grid search: best-first over 26 neighbours with a binary min-heap open list.
// Neighbour order: layer step -1, 0, +1, within it row step -1, 0, +1, within it column step
// -1, 0, +1. Step costs: 10 straight, 14 diagonal, 0 for a pure layer step. Priority = cost so
// far + truncated Euclidean cell distance to the goal.
#include "game/map/cPathFinder.h"

#include <cmath>

namespace {

// Per neighbour (in order): column, row and layer step and the step cost.
struct sPathStep {
    int8_t dx, dy, dl;
    int8_t cost;
};

constexpr sPathStep kPathSteps[26] = {
    {-1, -1, -1, 14}, {0, -1, -1, 10}, {1, -1, -1, 14}, {-1, 0, -1, 10}, {0, 0, -1, 0},
    {1, 0, -1, 10},   {-1, 1, -1, 14}, {0, 1, -1, 10},  {1, 1, -1, 14},  {-1, -1, 0, 14},
    {0, -1, 0, 10},   {1, -1, 0, 14},  {-1, 0, 0, 10},  {1, 0, 0, 10},   {-1, 1, 0, 14},
    {0, 1, 0, 10},    {1, 1, 0, 14},   {-1, -1, 1, 14}, {0, -1, 1, 10},  {1, -1, 1, 14},
    {-1, 0, 1, 10},   {0, 0, 1, 0},    {1, 0, 1, 10},   {-1, 1, 1, 14},  {0, 1, 1, 10},
    {1, 1, 1, 14},
};

int32_t pathCellDistance(int dc, int dr, int dl)
{
    return static_cast<int32_t>(std::sqrt(static_cast<double>(dc * dc + dr * dr + dl * dl)));
}

} // namespace

void cPathFinder::OpenPlace(int slot, const sOpenEntry& entry)
{
    m_open[slot] = entry;
    m_records[entry.record].openSlot = slot;
}

void cPathFinder::OpenRaise(int slot)
{
    const sOpenEntry entry = m_open[slot];
    while (slot > 0) {
        const int parent = (slot - 1) / 2;
        if (!(entry.priority < m_open[parent].priority))
            break;
        OpenPlace(slot, m_open[parent]);
        slot = parent;
    }
    OpenPlace(slot, entry);
}

void cPathFinder::OpenPush(int32_t priority, int32_t record)
{
    m_open.PushBack(sOpenEntry{priority, record});
    OpenRaise(m_open.Count() - 1);
}

int32_t cPathFinder::OpenPop()
{
    const int32_t root = m_open[0].record;
    m_records[root].openSlot = -1;
    const sOpenEntry last = m_open[m_open.Count() - 1];
    m_open.RemoveAt(m_open.Count() - 1);
    const int count = m_open.Count();
    if (count == 0)
        return root;
    int slot = 0;
    for (;;) {
        const int left = 2 * slot + 1;
        if (left >= count)
            break;
        const int right = left + 1;
        const int child =
            (right >= count || m_open[left].priority < m_open[right].priority) ? left : right;
        if (!(m_open[child].priority < last.priority))
            break;
        OpenPlace(slot, m_open[child]);
        slot = child;
    }
    OpenPlace(slot, last);
    return root;
}

void cPathFinder::Expand(int record, int goalColumn, int goalRow, int goalLayer, int mode,
                         gArray<int>* collect)
{
    const int layer = record % kLayers;
    const int column = (record / kLayers) % m_columns;
    const int row = (record / kLayers) / m_columns;
    const int32_t cost = m_records[record].cost;
    const bool inner = column >= 2 && column + 2 < m_columns && row >= 2 && row + 2 < m_rows;
    const int first = layer == 0 ? 9 : 0;
    const int end = layer == kLayers - 1 ? 17 : 26;
    const uint32_t search = m_search;
    for (int i = first; i < end; ++i) {
        const sPathStep& step = kPathSteps[i];
        if (!inner) {
            const int c = column + step.dx;
            const int r = row + step.dy;
            if (c < 1 || c + 1 >= m_columns || r < 1 || r + 1 >= m_rows)
                continue;
        }
        const int32_t n = record + m_neighbourIndex[i];
        sPathLayerRecord& next = m_records[n];
        const bool current = next.stamp == search;
        if (current && next.closed)
            continue;
        if (mode & next.walkClass & PATH_WALK_MASK) {
            if (collect && (next.walkClass & PATH_WALK_OBSTACLE)) {
                bool listed = false;
                for (int id : *collect)
                    listed = listed || id == next.obstacleId;
                if (!listed)
                    collect->PushBack(next.obstacleId);
            }
            continue;
        }
        const int32_t newCost = cost + step.cost;
        if (current && next.openSlot >= 0) {
            if (newCost < next.cost) {
                next.cost = newCost;
                next.parent = record;
                m_open[next.openSlot].priority = next.estimate + newCost;
                OpenRaise(next.openSlot);
            }
            continue;
        }
        next.stamp = search;
        next.closed = 0;
        next.cost = newCost;
        next.estimate = pathCellDistance(column + step.dx - goalColumn, row + step.dy - goalRow,
                                         layer + step.dl - goalLayer);
        next.parent = record;
        next.openSlot = -1;
        OpenPush(next.estimate + newCost, n);
    }
}

bool cPathFinder::Search(int startColumn, int startRow, int goalColumn, int goalRow, int mode,
                         gArray<int>* collect, std::vector<int32_t>& cells)
{
    cells.clear();
    // No neighbour of a cell outside the grid lies inside its inner part.
    if (!InGrid(startColumn, startRow))
        return false;
    const bool goalInner =
        goalColumn >= 1 && goalColumn + 1 < m_columns && goalRow >= 1 && goalRow + 1 < m_rows;
    if (!collect && (!goalInner || (mode & Record(goalColumn, goalRow, 0).walkClass &
                                    PATH_WALK_MASK)))
        return false; // the goal cannot be entered: the full search would end without it

    if (++m_search == 0) {
        for (sPathLayerRecord& r : m_records)
            r.stamp = 0;
        m_search = 1;
    }
    m_open.Clear();
    const int32_t start = RecordIndex(startColumn, startRow, 0);
    const int32_t goal = goalInner ? RecordIndex(goalColumn, goalRow, 0) : -1;
    sPathLayerRecord& s = m_records[start];
    s.stamp = m_search;
    s.cost = 0;
    s.estimate = pathCellDistance(startColumn - goalColumn, startRow - goalRow, 0);
    s.parent = -1;
    s.closed = 0;
    s.openSlot = -1;
    OpenPush(0, start);
    for (;;) {
        if (m_open.Count() == 0)
            return false;
        const int32_t record = OpenPop();
        if (record == goal)
            break;
        m_records[record].closed = 1;
        Expand(record, goalColumn, goalRow, 0, mode, collect);
    }
    for (int32_t record = goal, steps = 0; steps < 100000; ++steps) {
        cells.push_back(record);
        if (record == start) {
            for (size_t i = 0, j = cells.size() - 1; i < j; ++i, --j)
                std::swap(cells[i], cells[j]);
            return true;
        }
        record = m_records[record].parent;
        if (record < 0)
            break;
    }
    cells.clear();
    return false;
}
