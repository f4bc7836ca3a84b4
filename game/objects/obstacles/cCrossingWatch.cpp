// The crossing watch: the lists of persons and the two watches on the obstacle rectangle.
#include "game/objects/obstacles/cCrossingWatch.h"

#include "game/map/cMap.h"
#include "game/map/cObject.h"

#include <cmath>

namespace Map {

namespace {

// Follows persons by id out through an obstacle rectangle and back, with two lists for the ways
// and two for those currently inside. Callers add ids to a way list and then call the two watch
// methods repeatedly. Each call drops missing persons, notes who is inside and reports at most one
// who has left. A crossing therefore takes two calls: one that sees the person inside and a later
// one that sees them outside. Without a map every id counts as missing.
bool crossingListValid(int list)
{
    return list >= 0 && list < CROSSING_LISTS;
}

// The person's position; false when the id is not on the map (or is being removed).
bool crossingPosition(int32_t personId, float* px, float* py)
{
    // Looked up afresh each time, because only ids are kept and a person may have left the map
    // since the last call.
    const cObject* person = gMap ? gMap->FindById(personId) : nullptr;
    if (!person || person->IsRemoved())
        return false;
    *px = person->x;
    *py = person->y;
    return true;
}

} // namespace

void cCrossingWatch::Add(int32_t personId, int list)
{
    // -1 is kept out because At and the watch methods return it for "nobody".
    if (personId != -1 && crossingListValid(list) && !Contains(personId, list))
        lists[list].PushBack(personId);
}

bool cCrossingWatch::Contains(int32_t personId, int list) const
{
    if (!crossingListValid(list))
        return false;
    for (int i = 0; i < lists[list].Count(); ++i)
        if (lists[list][i] == personId)
            return true;
    return false;
}

void cCrossingWatch::Remove(int32_t personId, int list)
{
    if (!crossingListValid(list))
        return;
    for (int i = 0; i < lists[list].Count(); ++i) {
        if (lists[list][i] == personId) {
            lists[list].RemoveAt(i);
            return;
        }
    }
}

void cCrossingWatch::RemoveEverywhere(int32_t personId)
{
    // Remove takes one occurrence at a time, so the inner loop repeats until the list holds none.
    for (int list = 0; list < CROSSING_LISTS; ++list)
        while (Contains(personId, list))
            Remove(personId, list);
}

bool cCrossingWatch::Empty(int list) const
{
    return Count(list) == 0;
}

bool cCrossingWatch::WaysEmpty() const
{
    return Empty(CROSSING_WAY_OUT) && Empty(CROSSING_WAY_HOME);
}

int cCrossingWatch::Count(int list) const
{
    // A bad list counts as 0, which makes Empty true for it.
    return crossingListValid(list) ? lists[list].Count() : 0;
}

int32_t cCrossingWatch::At(int list, int index) const
{
    if (!crossingListValid(list) || index < 0 || index >= lists[list].Count())
        return -1;
    return lists[list][index];
}

bool cCrossingWatch::Inside(const cObject& area, float px, float py)
{
    const int32_t cx = static_cast<int32_t>(std::lround(area.x + static_cast<float>(area.obstacleX)));
    const int32_t cy = static_cast<int32_t>(std::lround(area.y + static_cast<float>(area.obstacleY)));
    const int32_t x = static_cast<int32_t>(px);
    const int32_t y = static_cast<int32_t>(py);
    // The sizes are half extents and the edges are outside: with cx 110 and obstacleXS 20, x from
    // 91 to 129 is inside, 90 and 130 are not. A half extent of 0 contains nothing.
    return x > cx - area.obstacleXS && x < cx + area.obstacleXS && y > cy - area.obstacleYS &&
           y < cy + area.obstacleYS;
}

void cCrossingWatch::DropMissing()
{
    for (int list = 0; list < CROSSING_LISTS; ++list) {
        // Runs backwards because RemoveAt shifts later entries down; going forwards would skip the
        // one after each removal.
        for (int i = lists[list].Count() - 1; i >= 0; --i) {
            float px = 0.0f;
            float py = 0.0f;
            if (!crossingPosition(lists[list][i], &px, &py))
                lists[list].RemoveAt(i);
        }
    }
}

int32_t cCrossingWatch::WatchWayOut(const cObject& area)
{
    DropMissing();
    for (int i = 0; i < lists[CROSSING_WAY_OUT].Count(); ++i) {
        const int32_t personId = lists[CROSSING_WAY_OUT][i];
        float px = 0.0f;
        float py = 0.0f;
        // Someone already on the way home is still in the way-out list, so without the last test
        // their return through the rectangle would count as a second outward crossing.
        if (crossingPosition(personId, &px, &py) && Inside(area, px, py) &&
            !Contains(personId, CROSSING_OUT) && !Contains(personId, CROSSING_WAY_HOME))
            lists[CROSSING_OUT].PushBack(personId);
    }
    for (int i = 0; i < lists[CROSSING_OUT].Count(); ++i) {
        const int32_t personId = lists[CROSSING_OUT][i];
        float px = 0.0f;
        float py = 0.0f;
        if (crossingPosition(personId, &px, &py) && !Inside(area, px, py)) {
            // The way-out entry stays until WatchWayHome clears it, so Count for that list
            // includes persons who have already crossed.
            Add(personId, CROSSING_WAY_HOME);
            lists[CROSSING_OUT].RemoveAt(i);
            // Returning at once keeps the removal from disturbing the loop. If two persons have
            // left, the second is reported by the next call.
            return personId;
        }
    }
    return -1;
}

int32_t cCrossingWatch::WatchWayHome(const cObject& area)
{
    DropMissing();
    for (int i = 0; i < lists[CROSSING_WAY_HOME].Count(); ++i) {
        const int32_t personId = lists[CROSSING_WAY_HOME][i];
        float px = 0.0f;
        float py = 0.0f;
        if (crossingPosition(personId, &px, &py) && Inside(area, px, py) &&
            !Contains(personId, CROSSING_HOME))
            lists[CROSSING_HOME].PushBack(personId);
    }
    for (int i = 0; i < lists[CROSSING_HOME].Count(); ++i) {
        const int32_t personId = lists[CROSSING_HOME][i];
        float px = 0.0f;
        float py = 0.0f;
        if (crossingPosition(personId, &px, &py) && !Inside(area, px, py)) {
            // The entry left over from the way out goes too, so WaysEmpty can become true and the
            // id can be added again for a new trip.
            Remove(personId, CROSSING_WAY_OUT);
            Remove(personId, CROSSING_WAY_HOME);
            Remove(personId, CROSSING_HOME);
            return personId;
        }
    }
    return -1;
}

} // namespace Map
