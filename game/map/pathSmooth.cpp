// cPathFinder's path shortening: line of sight over pixel steps and the smoothing pass that
// keeps only the points where the sight breaks, plus points inside arm doors and appearing
// obstacles.
#include "game/map/cPathFinder.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A coordinate's cell: the value / 10, rounded towards zero (cell 0 spans -9..9).
int sightCell(int value)
{
    return value / 10;
}

// How many pixel steps in direction step (+1 or -1) from value stay in its cell.
int sightStepsInCell(int value, int step)
{
    const int cell = value / 10;
    int last;
    if (step > 0)
        last = value >= 0 ? cell * 10 + 9 : cell < 0 ? cell * 10 : 9;
    else
        last = value <= 0 ? (cell < 0 ? cell * 10 - 9 : -9) : cell > 0 ? cell * 10 : -9;
    return (last - value) * step;
}

// The least n >= 0 with n * d >= num (d > 0).
int64_t sightCeilSteps(int64_t num, int64_t d)
{
    return num <= 0 ? 0 : (num + d - 1) / d;
}

// One coordinate of the walk: its start value, direction and length in pixels.
struct sSightAxis {
    int start;
    int step;
    int length;
    int CellAt(int64_t offset) const
    {
        return sightCell(start + step * static_cast<int>(offset));
    }
};

// Calls blocked(cell) for every cell from first to last (in the axis's direction); true when
// one blocks.
template <class Blocked>
bool sightCellsBlock(const sSightAxis& axis, int first, int last, Blocked&& blocked)
{
    for (int cell = first; (last - cell) * axis.step >= 0; cell += axis.step)
        if (blocked(cell))
            return true;
    return false;
}

// The walk of two moving coordinates: a step along u while the error term is above 0 (it then
// drops by 2 × w's length), else one along w (it rises by 2 × u's length). Its points form a
// staircase: after W steps along w the walk has made U(W) = max(0, ceil((e0 + 2 u W) / 2 w))
// steps along u, and it ends at both lengths. Each band of w values within one cell is
// handled at once: the u values it covers form one run of cells. blocked(uCell, wCell).
template <class Blocked>
bool sightStaircaseBlocks(const sSightAxis& u, const sSightAxis& w, int e0, Blocked&& blocked)
{
    const int64_t twoU = 2 * static_cast<int64_t>(u.length);
    const int64_t twoW = 2 * static_cast<int64_t>(w.length);
    const auto stepsAlongU = [&](int64_t stepsAlongW) {
        return sightCeilSteps(e0 + twoU * stepsAlongW, twoW);
    };
    int64_t low = 0; // u offset on entering the band
    for (int64_t at = 0; at <= w.length;) {
        const int value = w.start + w.step * static_cast<int>(at);
        int64_t end = at + sightStepsInCell(value, w.step);
        end = end < w.length ? end : w.length;
        int64_t high = u.length;
        int64_t next = 0;
        if (end < w.length) {
            next = stepsAlongU(end);
            high = next < high ? next : high;
        }
        const int wCell = sightCell(value);
        if (sightCellsBlock(u, u.CellAt(low), u.CellAt(high),
                            [&](int uCell) { return blocked(uCell, wCell); }))
            return true;
        low = next;
        at = end + 1;
    }
    return false;
}

} // namespace

bool cPathFinder::LineOfSight(const sPathPoint& a, const sPathPoint& b, int mode) const
{
    const sSightAxis x{a.x + kSideBand, b.x < a.x ? -1 : 1, std::abs(b.x - a.x)};
    const sSightAxis y{a.y, b.y < a.y ? -1 : 1, std::abs(b.y - a.y)};
    const sSightAxis z{a.z, b.z < a.z ? -1 : 1, std::abs(b.z - a.z)};
    const auto blocks = [&](int column, int row, int layer) {
        return (mode & WalkClass(column, row, layer)) != 0;
    };
    // Along one pixel row the walk steps x against z; without x movement y against z; without
    // z movement x against y. Each is a two-coordinate staircase.
    if (y.length == 0) {
        const int row = sightCell(y.start);
        return !sightStaircaseBlocks(x, z, x.length - z.length, [&](int column, int layer) {
            return blocks(column, row, layer);
        });
    }
    if (x.length == 0) {
        const int column = sightCell(x.start);
        return !sightStaircaseBlocks(y, z, y.length - z.length, [&](int row, int layer) {
            return blocks(column, row, layer);
        });
    }
    if (z.length == 0) {
        const int layer = sightCell(z.start);
        return !sightStaircaseBlocks(x, y, x.length - y.length, [&](int column, int row) {
            return blocks(column, row, layer);
        });
    }
    // All three move: a step along x while e1 > 0, else along y while e2 > 0, else along z;
    // runs of x steps and of z steps are taken at once.
    const int64_t twoX = 2 * static_cast<int64_t>(x.length);
    const int64_t twoY = 2 * static_cast<int64_t>(y.length);
    const int64_t twoZ = 2 * static_cast<int64_t>(z.length);
    int64_t e1 = x.length - y.length;
    int64_t e2 = y.length - z.length;
    int64_t atX = 0, atY = 0, atZ = 0;
    int column = x.CellAt(0), row = y.CellAt(0), layer = z.CellAt(0);
    if (blocks(column, row, layer))
        return false;
    const int64_t moves = static_cast<int64_t>(x.length) + y.length + z.length;
    int64_t made = 0;
    const auto capped = [&](int64_t run) { return run < moves - made ? run : moves - made; };
    // A run of steps along one axis: true when a cell it enters blocks.
    const auto runBlocks = [&](const sSightAxis& axis, int64_t& at, int& cell, int64_t run,
                               auto&& cellBlocks) {
        at += run;
        made += run;
        const int last = axis.CellAt(at);
        const bool blocked =
            last != cell && sightCellsBlock(axis, cell + axis.step, last, cellBlocks);
        cell = last;
        return blocked;
    };
    while (made < moves) {
        bool blocked;
        if (e1 > 0) {
            const int64_t run = capped(sightCeilSteps(e1, twoY));
            e1 -= twoY * run;
            blocked = runBlocks(x, atX, column, run, [&](int c) { return blocks(c, row, layer); });
        } else if (e2 > 0) {
            e1 += twoX;
            e2 -= twoZ;
            blocked = runBlocks(y, atY, row, 1, [&](int r) { return blocks(column, r, layer); });
        } else {
            const int64_t run = capped(-e2 / twoY + 1);
            e2 += twoY * run;
            blocked = runBlocks(z, atZ, layer, run, [&](int l) { return blocks(column, row, l); });
        }
        if (blocked)
            return false;
    }
    return true;
}

void cPathFinder::Smooth(const cPath& p, cPath* out, int mode, gArray<sPathKeepBox>& doors,
                         const gArray<sPathKeepBox>& appearing) const
{
    out->Clear();
    const int n = p.Count() - 1;
    if (n < 0)
        return;
    out->PushBack(p.At(0));
    sPathPoint anchor = p.At(0);
    for (int i = 1; i <= n; ++i) {
        const sPathPoint& before = p.At(static_cast<unsigned>(i - 1));
        bool inDoor = false;
        for (int k = 0; k < doors.Count(); ++k)
            if (doors[k].Holds(before)) {
                doors.RemoveAt(k);
                inDoor = true;
                break;
            }
        bool inAppearing = false;
        for (const sPathKeepBox& box : appearing)
            inAppearing = inAppearing || box.Holds(before);
        if (i > 1 && (inDoor || inAppearing ||
                      !LineOfSight(anchor, p.At(static_cast<unsigned>(i)), mode))) {
            out->PushBack(before);
            anchor = before;
        }
    }
    if (n > 0)
        out->PushBack(p.At(static_cast<unsigned>(n)));
}
