// cPathFinder's path shortening: line of sight over pixel steps and the smoothing pass that
// keeps only the points where the sight breaks, plus points inside arm doors and appearing
// obstacles.
#include "game/map/cPathFinder.h"

#include <cstdlib>

bool cPathFinder::LineOfSight(const sPathPoint& a, const sPathPoint& b, int mode) const
{
    const int ax = std::abs(b.x - a.x);
    const int ay = std::abs(b.y - a.y);
    const int az = std::abs(b.z - a.z);
    const int sx = b.x < a.x ? -1 : 1;
    const int sy = b.y < a.y ? -1 : 1;
    const int sz = b.z < a.z ? -1 : 1;
    int x = a.x;
    int y = a.y;
    int z = a.z;
    int column = ColumnOf(x) + 1; // differs from the first point's cell: looked up at once
    int row = 0;
    int layer = 0;
    bool blocked = false;
    const int count = ax + ay + az + 1;
    // Along one pixel row the walk steps x and z; otherwise x against y, then y against z.
    int e1 = ay == 0 ? ax - az : ax - ay;
    int e2 = ay - az;
    for (int i = 0; i < count; ++i) {
        const int c = ColumnOf(x);
        const int r = RowOf(y);
        const int l = z / kCellSize;
        if (c != column || r != row || l != layer) {
            column = c;
            row = r;
            layer = l;
            blocked = (mode & WalkClass(c, r, l)) != 0;
        }
        if (blocked)
            return false;
        if (ay == 0) {
            if (e1 > 0) {
                x += sx;
                e1 -= 2 * az;
            } else {
                z += sz;
                e1 += 2 * ax;
            }
        } else if (e1 > 0) {
            x += sx;
            e1 -= 2 * ay;
        } else if (e2 > 0) {
            y += sy;
            e1 += 2 * ax;
            e2 -= 2 * az;
        } else {
            z += sz;
            e2 += 2 * ay;
        }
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
