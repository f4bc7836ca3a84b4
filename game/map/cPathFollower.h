// cPathFollower: moves a point along the waypoints of a path at a speed in pixels per ms. The
// progress t runs from 0 to 1 over the current segment (points index and index + 1) at a rate of
// speed / segment length per ms; a waypoint reached starts the next segment with the overshoot
// dropped. A path of fewer than two points, or a segment shorter than one pixel, ends the walk.
#pragma once

#include "engine/base/gPoint.h"
#include "game/map/pathTypes.h"
#include "game/map/sDrawContext.h"

#include <cstdint>

class cPathFollower {
public:
    // Clears the ended flag, copies the points, index -1, the speed; enters the first segment.
    void Start(float walkSpeed, const cPath& path);
    // Index + 1. With a next point: t 0 and the rate speed / truncated 3-D length, or ended for
    // a length of 0. Without one: ended.
    void NextSegment();
    // Whether a waypoint was reached (always once ended). t advances by elapsed × rate; at 1 the
    // next segment starts (one waypoint per call), or at the last segment the walk ends on the
    // path's last point.
    bool Advance(float elapsed);
    // Between points index and index + 1 by t (z not interpolated); the point itself without a
    // next one; (0, 0) without points.
    gPointF GetPosition() const;
    // (dx, dy) of the current segment; (0, 0) without one.
    gPoint GetDirection() const;
    // Above 0.00001: the rate scaled by new / old speed (computed afresh as new speed / segment
    // length when the old speed is 0) and the speed kept; otherwise the rate becomes 0 and the
    // old speed stays.
    void SetSpeed(float newSpeed);
    int32_t GetLayerHeight() const; // z of the current point; 0 without one
    // A rectangle of ±3 pixels around each point and a line per segment, green on one layer and red
    // where z falls along the segment.
    void DrawDebug(const Map::sDrawContext& context) const;

    bool HasSegment() const { return index >= 0 && index + 1 < points.Count(); }
    // Truncated 3-D length of the current segment; 0 without one.
    int32_t SegmentLength() const;
    const sPathPoint& LastPoint() const
    {
        return points.At(static_cast<unsigned>(points.Count() - 1));
    }

    // ---- Data, in order -----------------------------------------------------------------------
    cPath points;
    float t = 0.0f;     // progress in the current segment, 0..1
    float rate = 0.0f;  // progress per ms
    int32_t index = -1; // the current segment's first point; -1 before the start
    float speed = 0.0f; // pixels per ms
    bool ended = false;
};
