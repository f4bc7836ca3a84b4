// cPathFinder's grid search: best-first over 26 neighbours with a binary min-heap open list
// (room for every record, so pushes never grow it; pops sift the hole down to a leaf, then
// the last entry up, which ends where the top-down sift ends).
// Neighbour order: layer step -1, 0, +1, within it row step -1, 0, +1, within it column step
// -1, 0, +1. Step costs: 10 straight, 14 diagonal, 0 for a pure layer step. Priority = cost so
// far + truncated Euclidean cell distance to the goal.
#include "game/map/cPathFinder.h"

#include <cmath>
#include <utility>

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

} // namespace

// The running search's hot state in locals, so that the loops keep it in registers.
struct cPathFinder::sSearchRun {
    cPathFinder& finder;
    const uint8_t* walk;
    sSearchState* state;
    int32_t* parent;
    const uint8_t* distance;
    const uint8_t* blockedAround;
    int columns;
    int rows;
    int goalColumn;
    int goalRow;
    sOpenEntry* heap;
    int count;        // entries in the heap
    uint32_t reached; // stamp of a reached record; closed is reached + 1
    int blockMask;    // the mode's bits and the never-entered bit
    uint8_t aroundBit; // the m_blockedAround bit of the mode (0: none fits, or collecting)
    gArray<int>* collect;
    int32_t rowStride; // records per grid row

    [[gnu::always_inline]] void Place(int at, const sOpenEntry& entry) { heap[at] = entry; }

    void Raise(int at)
    {
        const sOpenEntry entry = heap[at];
        while (at > 0) {
            const int up = (at - 1) / 2;
            if (!(entry.priority < heap[up].priority))
                break;
            Place(at, heap[up]);
            at = up;
        }
        Place(at, entry);
    }

    void Push(int32_t priority, int32_t record)
    {
        heap[count] = sOpenEntry{priority, record};
        Raise(count++);
    }

    int32_t Pop()
    {
        const int32_t root = heap[0].record;
        const int last = --count;
        if (last == 0)
            return root;
        const sOpenEntry moving = heap[last];
        // The hole goes down along the smaller children (the left one only when it is strictly
        // smaller) to a leaf; the moving entry then rises while its parent is not below it, so
        // it stops under the last child that was strictly below it, as a top-down sift does.
        int at = 0;
        // Two levels at a time while all four grandchildren are in the heap: both children's
        // choices are made before the child's, which shortens the chain of dependent loads.
        while (4 * at + 6 < last) {
            const int left = 2 * at + 1;
            const int right = !(heap[left].priority < heap[left + 1].priority);
            const int child = left + right;
            const int grandLeft = 2 * left + 1;
            const int underLeft =
                grandLeft + !(heap[grandLeft].priority < heap[grandLeft + 1].priority);
            const int underRight =
                grandLeft + 2 + !(heap[grandLeft + 2].priority < heap[grandLeft + 3].priority);
            // Without a branch: the choice is as good as random.
            const int grandchild = underLeft ^ ((underLeft ^ underRight) & -right);
            Place(at, heap[child]);
            Place(child, heap[grandchild]);
            at = grandchild;
        }
        for (int left = 2 * at + 1; left < last; left = 2 * at + 1) {
            int child = left;
            if (left + 1 < last)
                child += !(heap[left].priority < heap[left + 1].priority);
            Place(at, heap[child]);
            at = child;
        }
        while (at > 0) {
            const int up = (at - 1) / 2;
            if (heap[up].priority < moving.priority)
                break;
            Place(at, heap[up]);
            at = up;
        }
        Place(at, moving);
        return root;
    }

    void Collect(int32_t n)
    {
        const int id = finder.m_obstacle[static_cast<size_t>(n)];
        for (int listed : *collect)
            if (listed == id)
                return;
        collect->PushBack(id);
    }

    // Neighbour n of the popped record, reached at a step cost; dc, dr: the neighbour's
    // column and row distance to the goal (signed), layer: its layer.
    [[gnu::always_inline]] void Visit(int32_t record, int32_t n, int32_t stepCost, int dc, int dr,
                                      int layer, int32_t cost)
    {
        sSearchState& next = state[n];
        const int32_t newCost = cost + stepCost;
        // Stamps of earlier searches are below reached. A reached record that is not closed
        // is open (only the goal leaves the heap without being closed, and the search ends);
        // an open record never blocks.
        if (next.stamp >= reached) [[likely]] {
            if (newCost < next.cost && next.stamp == reached) {
                // Rare (about one open neighbour in 250,000): the entry is looked up. Its
                // priority is its estimate plus its cost.
                int at = 0;
                while (heap[at].record != n)
                    ++at;
                heap[at].priority -= next.cost - newCost;
                next.cost = newCost;
                parent[n] = record;
                Raise(at);
            }
            return;
        }
        if (walk[n] & blockMask) {
            if (collect && (walk[n] & PATH_WALK_OBSTACLE) && !(walk[n] & kWalkRing))
                Collect(n);
            return;
        }
        next.stamp = reached;
        next.cost = newCost;
        parent[n] = record;
        dc = dc < 0 ? -dc : dc;
        dr = dr < 0 ? -dr : dr;
        // A collecting search may aim outside the grid, beyond the distance table.
        const int estimate =
            dc < columns && dr < rows
                ? distance[(layer * rows + dr) * columns + dc]
                : static_cast<int>(std::sqrt(static_cast<double>(dc * dc + dr * dr + layer * layer)));
        Push(estimate + newCost, n);
    }

    template <int I>
    [[gnu::always_inline]] void Step(int32_t record, int dc, int dr, int layer, int32_t cost)
    {
        constexpr sPathStep s = kPathSteps[I];
        Visit(record, record + s.dy * rowStride + s.dx * kLayers + s.dl, s.cost, dc + s.dx,
              dr + s.dy, layer + s.dl, cost);
    }

    template <int First, int... I>
    [[gnu::always_inline]] void Steps(std::integer_sequence<int, I...>, int32_t record, int dc,
                                      int dr, int layer, int32_t cost)
    {
        (Step<First + I>(record, dc, dr, layer, cost), ...);
    }

    // One layer's neighbours (kPathSteps[First .. First + Count - 1]).
    template <int First, int Count>
    void VisitLayer(int32_t record, int column, int row, int layer, int32_t cost)
    {
        const int dc = column - goalColumn;
        const int dr = row - goalRow;
        // Off the outer ring every neighbour lies in the grid.
        if (!(walk[record] & kWalkRing)) {
            Steps<First>(std::make_integer_sequence<int, Count>{}, record, dc, dr, layer, cost);
            return;
        }
        // Only the start can lie on the outer ring: its neighbours outside the grid are left out.
        for (int i = First; i < First + Count; ++i) {
            const sPathStep& s = kPathSteps[i];
            const int c = column + s.dx;
            const int r = row + s.dy;
            if (c >= 1 && c + 1 < columns && r >= 1 && r + 1 < rows)
                Visit(record, record + s.dy * rowStride + s.dx * kLayers + s.dl, s.cost, dc + s.dx,
                      dr + s.dy, layer + s.dl, cost);
        }
    }

    // The neighbours of a popped record in order, a layer's at a time.
    void Expand(int32_t record)
    {
        const int layer = record % kLayers;
        const int cell = record / kLayers;
        const int column = cell % columns;
        const int row = cell / columns;
        const int32_t cost = state[record].cost;
        // A layer is left out when all its cells around block.
        if (layer > 0 && !(blockedAround[record - 1] & aroundBit))
            VisitLayer<0, 9>(record, column, row, layer, cost);
        if (!(blockedAround[record] & aroundBit))
            VisitLayer<9, 8>(record, column, row, layer, cost);
        if (layer + 1 < kLayers && !(blockedAround[record + 1] & aroundBit))
            VisitLayer<17, 9>(record, column, row, layer, cost);
    }
};

bool cPathFinder::Search(int startColumn, int startRow, int goalColumn, int goalRow, int mode,
                         gArray<int>* collect, std::vector<int32_t>& cells)
{
    cells.clear();
    // No neighbour of a cell outside the grid lies inside its inner part.
    if (!InGrid(startColumn, startRow))
        return false;
    const bool goalInner =
        goalColumn >= 1 && goalColumn + 1 < m_columns && goalRow >= 1 && goalRow + 1 < m_rows;
    if (!collect && (!goalInner || (mode & WalkClass(goalColumn, goalRow, 0))))
        return false; // the goal cannot be entered: the full search would end without it
    if (!collect && !PartsJoin(startColumn, startRow, goalColumn, goalRow, mode))
        return false; // the goal lies in a part the start cannot reach

    if (++m_search >= 0x7fffffffu) {
        for (sSearchState& s : m_state)
            s.stamp = 0;
        m_search = 1;
    }
    m_goalColumn = goalColumn;
    m_goalRow = goalRow;
    const int blockMask = (mode & PATH_WALK_MASK) | kWalkRing;
    const uint8_t aroundBit = collect                       ? 0
                              : blockMask == (PATH_MODE_ALL | kWalkRing) ? kAroundBlockedAll
                              : blockMask == (PATH_MODE_TERRAIN | kWalkRing) ? kAroundBlockedTerrain
                                                                            : 0;
    sSearchRun run{*this,     m_walk.data(),  m_state.data(), m_parent.data(),
                   m_distance.data(),
                   m_blockedAround.data(),    m_columns,      m_rows,
                   goalColumn, goalRow,       m_open.data(),  0,
                   2 * m_search, blockMask,   aroundBit,      collect,
                   m_columns * kLayers};

    const int32_t start = RecordIndex(startColumn, startRow, 0);
    const int32_t goal = goalInner ? RecordIndex(goalColumn, goalRow, 0) : -1;
    m_state[static_cast<size_t>(start)] = sSearchState{run.reached, 0};
    m_parent[static_cast<size_t>(start)] = -1;
    run.Push(0, start);
    for (;;) {
        if (run.count == 0) {
            m_openCount = 0;
            return false;
        }
        const int32_t record = run.Pop();
        if (record == goal)
            break;
        m_state[static_cast<size_t>(record)].stamp = run.reached + 1;
        run.Expand(record);
    }
    m_openCount = run.count;
    for (int32_t record = goal, steps = 0; steps < 100000; ++steps) {
        cells.push_back(record);
        if (record == start) {
            for (size_t i = 0, j = cells.size() - 1; i < j; ++i, --j)
                std::swap(cells[i], cells[j]);
            return true;
        }
        record = m_parent[static_cast<size_t>(record)];
        if (record < 0)
            break;
    }
    cells.clear();
    return false;
}

bool cPathFinder::PartsJoin(int startColumn, int startRow, int goalColumn, int goalRow, int mode)
{
    const int which = mode == PATH_MODE_TERRAIN ? 0 : mode == PATH_MODE_ALL ? 1 : -1;
    if (which < 0)
        return true;
    if (!m_partsValid[which]) {
        LabelParts(which, mode);
        m_partsValid[which] = true;
    }
    const std::vector<int32_t>& part = m_part[which];
    const int32_t goalPart = part[static_cast<size_t>(RecordIndex(goalColumn, goalRow, 0))];
    // The start is expanded whatever its walk class: the search reaches its own part (0 when it
    // is blocked) and those of the cells it steps to.
    for (int layer = 0; layer <= 1; ++layer)
        for (int row = startRow - 1; row <= startRow + 1; ++row)
            for (int column = startColumn - 1; column <= startColumn + 1; ++column)
                if (InGrid(column, row) &&
                    part[static_cast<size_t>(RecordIndex(column, row, layer))] == goalPart)
                    return true;
    return false;
}

void cPathFinder::LabelParts(int which, int mode)
{
    std::vector<int32_t>& part = m_part[which];
    part.assign(m_walk.size(), 0);
    const int blockMask = (mode & PATH_WALK_MASK) | kWalkRing; // ring cells block every mode
    std::vector<int32_t> queue;
    queue.reserve(m_walk.size());
    int32_t parts = 0;
    for (size_t seed = 0; seed < m_walk.size(); ++seed) {
        if (part[seed] || (m_walk[seed] & blockMask))
            continue;
        part[seed] = ++parts;
        queue.assign(1, static_cast<int32_t>(seed));
        for (size_t next = 0; next < queue.size(); ++next) {
            const int32_t record = queue[next];
            const int layer = record % kLayers;
            const int column = record / kLayers % m_columns;
            const int row = record / kLayers / m_columns;
            for (const sPathStep& s : kPathSteps) {
                const int l = layer + s.dl, c = column + s.dx, r = row + s.dy;
                if (l < 0 || l >= kLayers || !InGrid(c, r))
                    continue;
                const size_t n = static_cast<size_t>(RecordIndex(c, r, l));
                if (!part[n] && !(m_walk[n] & blockMask)) {
                    part[n] = parts;
                    queue.push_back(static_cast<int32_t>(n));
                }
            }
        }
    }
}
