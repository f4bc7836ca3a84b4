// cPathFinder's path shortening: line of sight over pixel steps and the smoothing pass that
// keeps only the points where the sight breaks, plus points inside arm doors and appearing
// obstacles.
#include "game/map/cPathFinder.h"

#include <cstdlib>

namespace {

// A coordinate and its cell (coordinate / 10), moved one pixel at a time.
struct sSightAxis {
    int value;
    int cell;
    explicit sSightAxis(int v) : value(v), cell(v / 10) {}
    // One pixel in direction step (+1 or -1): true when the cell changes.
    bool Move(int step)
    {
        value += step;
        const int next = value / 10;
        const bool changed = next != cell;
        cell = next;
        return changed;
    }
};

} // namespace

bool cPathFinder::LineOfSight(const sPathPoint& a, const sPathPoint& b, int mode) const
{
    const int ax = std::abs(b.x - a.x);
    const int ay = std::abs(b.y - a.y);
    const int az = std::abs(b.z - a.z);
    const int sx = b.x < a.x ? -1 : 1;
    const int sy = b.y < a.y ? -1 : 1;
    const int sz = b.z < a.z ? -1 : 1;
    const int count = ax + ay + az + 1;
    // Along one pixel row the walk steps x and z; otherwise x against y, then y against z.
    int e1 = ay == 0 ? ax - az : ax - ay;
    int e2 = ay - az;
    // Cells tracked step by step: a cell is looked up only when the walk enters it.
    sSightAxis x(a.x + kSideBand), y(a.y), z(a.z);
    bool blocked = (mode & WalkClass(x.cell, y.cell, z.cell)) != 0;
    for (int i = 0; i < count; ++i) {
        if (blocked)
            return false;
        bool moved;
        if (ay == 0) {
            if (e1 > 0) {
                moved = x.Move(sx);
                e1 -= 2 * az;
            } else {
                moved = z.Move(sz);
                e1 += 2 * ax;
            }
        } else if (e1 > 0) {
            moved = x.Move(sx);
            e1 -= 2 * ay;
        } else if (e2 > 0) {
            moved = y.Move(sy);
            e1 += 2 * ax;
            e2 -= 2 * az;
        } else {
            moved = z.Move(sz);
            e2 += 2 * ay;
        }
        if (moved && i + 1 < count)
            blocked = (mode & WalkClass(x.cell, y.cell, z.cell)) != 0;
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
