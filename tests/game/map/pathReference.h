// The search as plainly written: every record reset per search, open entries found by a
// linear scan of the heap, entries swapped through the heap one level at a time; 32-bit costs.
// The path finder must find the same cells.
#pragma once

#include "pathTestKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

// collect, when given, receives the obstacle ids met at the border of the searched area.
inline std::vector<sCell> pathReferenceSearch(const cPathFinder& grid, const sCell& start,
                                              const sCell& goal, int mode,
                                              std::vector<int>* collect = nullptr)
{
    // Answered ahead of the range test below, so equal cells give the cell twice even when it is
    // blocked.
    if (start == goal)
        return {start, start};
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    struct Rec {
        int cost = 0, estimate = 0;
        sCell parent{-1, -1, -1};
        bool closed = false;
    };
    std::vector<Rec> records(static_cast<size_t>(columns * rows * 3));
    // No range check here: callers test column, row and layer first. On 7 columns, cell (2, 1) of
    // layer 1 is record (1 * 7 + 2) * 3 + 1 = 28.
    const auto at = [&](const sCell& c) -> Rec& {
        return records[static_cast<size_t>((c.row * columns + c.column) * 3 + c.layer)];
    };
    // Counted in cells and cut to a whole number, while a straight step costs 10: 3 columns and 2
    // rows away give 3. Other rounding could change which of two near-equal paths wins.
    const auto distance = [&](const sCell& c) {
        const int dc = c.column - goal.column, dr = c.row - goal.row, dl = c.layer - goal.layer;
        return static_cast<int>(std::sqrt(static_cast<double>(dc * dc + dr * dr + dl * dl)));
    };
    struct Entry {
        int priority;
        sCell cell;
    };
    std::vector<Entry> heap;
    // Stops at an equal parent, so a later entry does not pass an earlier one of the same priority
    // on its way up.
    const auto up = [&](size_t i) {
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (!(heap[i].priority < heap[parent].priority))
                break;
            std::swap(heap[i], heap[parent]);
            i = parent;
        }
    };
    // Only the start is tested. A goal out of range is never pushed, so that search ends when the
    // heap runs empty.
    if (start.column < 0 || start.column >= columns || start.row < 0 || start.row >= rows)
        return {};
    at(start).estimate = distance(start);
    heap.push_back({0, start});
    for (;;) {
        if (heap.empty())
            return {};
        const sCell cell = heap[0].cell;
        heap[0] = heap.back();
        heap.pop_back();
        for (size_t i = 0;;) {
            const size_t left = 2 * i + 1, right = left + 1;
            if (left >= heap.size())
                break;
            // On equal priorities the right child moves up. This choice is part of the expansion
            // order and so decides between paths of equal cost.
            const size_t child =
                (right >= heap.size() || heap[left].priority < heap[right].priority) ? left : right;
            if (!(heap[child].priority < heap[i].priority))
                break;
            std::swap(heap[child], heap[i]);
            i = child;
        }
        // Tested when the goal leaves the heap, not when it is first reached, so a cheaper way
        // found in between still counts.
        if (cell == goal)
            break;
        at(cell).closed = true;
        for (int dl = -1; dl <= 1; ++dl)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0 && dl == 0)
                        continue;
                    const sCell n{cell.column + dx, cell.row + dy, cell.layer + dl};
                    // Keeps to columns 1 to columns - 2 and likewise for rows. The closed test
                    // must stay last, since at() needs a cell in range.
                    if (n.column < 1 || n.column + 1 >= columns || n.row < 1 ||
                        n.row + 1 >= rows || n.layer < 0 || n.layer > 2 || at(n).closed)
                        continue;
                    const sPathLayerRecord record = grid.Record(n.column, n.row, n.layer);
                    if (mode & record.walkClass & 0x7f) {
                        // Asks only whether the cell holds an obstacle, so a terrain cell with an
                        // obstacle on it is listed even when the mode ignores obstacles.
                        if (collect && (record.walkClass & 2) &&
                            std::find(collect->begin(), collect->end(), record.obstacleId) ==
                                collect->end())
                            collect->push_back(record.obstacleId);
                        continue;
                    }
                    const int step = (dx != 0 && dy != 0) ? 14 : (dx != 0 || dy != 0) ? 10 : 0;
                    const int cost = at(cell).cost + step;
                    // Closed cells were skipped above, so a cell missing from the heap has not
                    // been reached before.
                    size_t k = 0;
                    while (k < heap.size() && !(heap[k].cell == n))
                        ++k;
                    if (k < heap.size()) {
                        // An equal cost changes nothing: the parent found first stays.
                        if (cost < at(n).cost) {
                            at(n).cost = cost;
                            heap[k].priority = at(n).estimate + cost;
                            up(k);
                            at(n).parent = cell;
                        }
                    } else {
                        at(n).cost = cost;
                        at(n).estimate = distance(n);
                        heap.push_back({at(n).estimate + cost, n});
                        up(heap.size() - 1);
                        at(n).parent = cell;
                    }
                }
    }
    std::vector<sCell> path;
    // The start is closed at once and keeps its parent of -1, so the walk back ends there.
    for (sCell c = goal; path.size() < 100000;) {
        path.insert(path.begin(), c);
        if (c == start)
            return path;
        c = at(c).parent;
        if (c.column < 0)
            return {};
    }
    return {};
}
