// cPathFinder's object-facing operations: paths to an object's work points, lengths, the
// obstacles between two objects, the boxes that smoothing keeps points in, and the barn's
// reachability watch.
#include "game/map/cPathFinder.h"

#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cObjectQuery.h"

namespace {

// The objects of a type and sub-type as boxes around their obstacle rectangles.
void pathGatherBoxes(const char* type, const char* subType, gArray<sPathKeepBox>& boxes)
{
    // A box's corner is the object's position plus its obstacle offset, in floats so that a
    // fractional position survives: x 100.5 with obstacleX -20 gives 80.5.
    cObjectQuery query(type, subType);
    while (const Map::cObject* object = query.Next())
        boxes.PushBack(sPathKeepBox{object->x + static_cast<float>(object->obstacleX),
                                    object->y + static_cast<float>(object->obstacleY),
                                    object->obstacleXS, object->obstacleYS});
}

} // namespace

void cPathFinder::GatherKeepBoxes(gArray<sPathKeepBox>& doors,
                                  gArray<sPathKeepBox>& appearing) const
{
    // Without a map both arrays stay as they were. With one, boxes are appended to what the arrays
    // already hold, since nothing here clears them.
    if (!gMap)
        return;
    pathGatherBoxes("brokenPath", "armdoor", doors);
    pathGatherBoxes("appear_obstacle", "simple", appearing);
}

// Compares path lengths, not straight distances, from the walker's support point 0. Returns -1
// when an object is null or no point can be reached.
int cPathFinder::NearestWorkPoint(const Map::cObject* walker, const Map::cObject* target,
                                  int mode)
{
    if (!walker || !target)
        return -1;
    const gPoint from = walker->GetSupportPoint(0);
    int nearest = -1;
    int shortest = 0;
    for (int i = 0; i < target->supportsAmount && i < Map::kObjectSupports; ++i) {
        const int length = PathLength(from, target->GetSupportPoint(i), mode);
        // A negative length means no path and is skipped. The nearest < 0 test lets the first
        // reachable point in, as shortest starts at 0. Ties keep the lower index: lengths -1, 40,
        // 25, 25 give point 2.
        if (length >= 0 && (nearest < 0 || length < shortest)) {
            nearest = i;
            shortest = length;
        }
    }
    return nearest;
}

bool cPathFinder::FindPathToSubject(cPath* out, const Map::cObject* walker,
                                    const Map::cObject* target, int mode, int workPoint)
{
    // Cleared before the checks, so an early false leaves an empty path and not the caller's
    // previous one.
    out->Clear();
    if (!walker || !target || target->supportsAmount < 1)
        return false;
    // A negative workPoint asks for the nearest one, at the price of a length query per work
    // point; 0 or more is taken as given.
    if (workPoint < 0)
        workPoint = NearestWorkPoint(walker, target, mode);
    if (workPoint < 0)
        return false;
    return FindPath(out, walker->GetSupportPoint(0), target->GetSupportPoint(workPoint), mode,
                    nullptr);
}

// The work point is chosen from support point 0, but the length is measured from the walker's own
// position, cut to whole numbers. No path also gives 0, so callers cannot tell it from a zero
// length.
int cPathFinder::PathLengthBetween(const Map::cObject* walker, const Map::cObject* target,
                                   int mode)
{
    const int nearest = NearestWorkPoint(walker, target, mode);
    if (nearest < 0)
        return 0;
    const gPoint from{static_cast<int>(walker->x), static_cast<int>(walker->y)};
    const int length = PathLength(from, target->GetSupportPoint(nearest), mode);
    return length < 0 ? 0 : length;
}

void cPathFinder::PrecomputePaths(const Map::cObject* source, const Map::cObject* target,
                                  gArray<int>* collect)
{
    if (!source || !target)
        return;
    // Scratch for the calls below: the path is dropped on return, and collect is what the caller
    // gets to keep.
    cPath path;
    for (int i = 0; i < source->supportsAmount && i < Map::kObjectSupports; ++i)
        FindPath(&path, source->GetSupportPoint(0), target->GetSupportPoint(i), PATH_MODE_ALL,
                 collect);
}

void cPathFinder::RevalidatePaths()
{
    const Map::cObject* barn = gMap ? gMap->FindById(m_barnId) : nullptr;
    if (!barn)
        return;
    cPath path;
    // No step in the loop header: RemoveAt brings the next entry to index i, so only a building
    // that stays watched moves i on. Removing index 1 of 3 puts the old entry 2 at 1.
    for (int i = 0; i < m_watched.Count();) {
        Map::cObject* building = gMap->FindById(m_watched[i]);
        if (!building) {
            m_watched.RemoveAt(i); // gone from the map
            continue;
        }
        if (!FindPathToSubject(&path, barn, building, PATH_MODE_ALL, -1)) {
            ++i;
            continue;
        }
        // Taken off the list before the call, so a building is told once per watch and is no
        // longer listed at i when its handler runs.
        m_watched.RemoveAt(i);
        building->OnBecameReachable();
    }
}
