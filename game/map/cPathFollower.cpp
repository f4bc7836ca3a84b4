// The path follower.
#include "game/map/cPathFollower.h"

#include "core/util/gameScreen.h"
#include "engine/graphics/grDraw.h"

#include <cmath>

namespace {

// Speeds at or below this count as standing still in SetSpeed, which then stops the walk instead
// of scaling the rate.
constexpr float kFollowerMinSpeed = 0.00001f;
constexpr uint32_t kFollowerLevelColour = 0xFF00FF00u;
constexpr uint32_t kFollowerFallColour = 0xFFFF0000u;

// Truncates to whole pixels: a step from (0, 0, 0) to (10, 10, 0) measures 14, not 14.14. A result
// of 0 means no rate can be divided out of it, so callers test for that first.
int32_t followerLength(const sPathPoint& a, const sPathPoint& b)
{
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    const float dz = static_cast<float>(b.z - a.z);
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace

void cPathFollower::Start(float walkSpeed, const cPath& path)
{
    ended = false;
    points.Clear();
    points.Assign(path);
    // NextSegment increments the index before using it, so -1 makes the walk begin at point 0. The
    // speed must be stored before that call, because the first rate is computed from it.
    index = -1;
    speed = walkSpeed;
    NextSegment();
}

void cPathFollower::NextSegment()
{
    ++index;
    if (index + 1 >= points.Count()) {
        ended = true;
        return;
    }
    t = 0.0f;
    const int32_t length = SegmentLength();
    if (static_cast<float>(length) > 0.001f)
        rate = speed / static_cast<float>(length);
    else
        ended = true;
}

bool cPathFollower::Advance(float elapsed)
{
    if (ended)
        return true;
    // With speed 0.1 on a 10-pixel segment the rate is 0.01, so updates of 16 ms add 0.16 each and
    // the seventh one (1.12) reaches the waypoint.
    t += elapsed * rate;
    if (t < 1.0f)
        return false;
    if (index < points.Count() - 2) {
        NextSegment();
    } else {
        // The index stays on the last segment, so t = 1 makes GetPosition return exactly the last
        // point.
        t = 1.0f;
        ended = true;
    }
    return true;
}

gPointF cPathFollower::GetPosition() const
{
    // An empty path also ends up here after Start, with index 0 and no points.
    if (index < 0 || index >= points.Count())
        return points.Count() > 0 ? gPointF{static_cast<float>(points.At(0).x),
                                            static_cast<float>(points.At(0).y)}
                                  : gPointF{};
    const sPathPoint& a = points.At(static_cast<unsigned>(index));
    if (!HasSegment())
        return gPointF{static_cast<float>(a.x), static_cast<float>(a.y)};
    const sPathPoint& b = points.At(static_cast<unsigned>(index + 1));
    return gPointF{static_cast<float>(a.x) + static_cast<float>(b.x - a.x) * t,
                   static_cast<float>(a.y) + static_cast<float>(b.y - a.y) * t};
}

gPoint cPathFollower::GetDirection() const
{
    if (!HasSegment())
        return gPoint{};
    const sPathPoint& a = points.At(static_cast<unsigned>(index));
    const sPathPoint& b = points.At(static_cast<unsigned>(index + 1));
    return gPoint{b.x - a.x, b.y - a.y};
}

int32_t cPathFollower::SegmentLength() const
{
    if (!HasSegment())
        return 0;
    return followerLength(points.At(static_cast<unsigned>(index)),
                          points.At(static_cast<unsigned>(index + 1)));
}

void cPathFollower::SetSpeed(float newSpeed)
{
    // t and the old speed are kept, so a later positive speed resumes from the same place on the
    // segment.
    if (newSpeed <= kFollowerMinSpeed) {
        rate = 0.0f;
        return;
    }
    if (speed != 0.0f && rate != 0.0f) {
        rate *= newSpeed / speed;
    } else { // a fresh or a stopped walk: scaling a rate of 0 would never move it again
        const int32_t length = SegmentLength();
        rate = length > 0 ? newSpeed / static_cast<float>(length) : 0.0f;
    }
    speed = newSpeed;
}

int32_t cPathFollower::GetLayerHeight() const
{
    if (index < 0 || index >= points.Count())
        return 0;
    return points.At(static_cast<unsigned>(index)).z;
}

void cPathFollower::DrawDebug(const Map::sDrawContext& context) const
{
    const int left = gameSideOffset() + context.x;
    for (int i = 0; i < points.Count(); ++i) {
        const sPathPoint& p = points.At(static_cast<unsigned>(i));
        const int px = p.x + left;
        const int py = p.y + context.y;
        grDrawRect(px - 3, py - 3, px + 3, py + 3, kFollowerLevelColour);
        if (i + 1 >= points.Count())
            continue;
        // The last point gets a square only; a segment that rises in z is drawn in the level
        // colour too.
        const sPathPoint& q = points.At(static_cast<unsigned>(i + 1));
        grDrawLine(px, py, q.x + left, q.y + context.y,
                   q.z < p.z ? kFollowerFallColour : kFollowerLevelColour);
    }
}
