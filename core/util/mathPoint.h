// Point utilities: rounding, quadratic Bezier curves and Bezier chains.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

// One record of a Bezier chain: record 0 gives only its end point (the chain's start);
// record i >= 1 holds segment i's control point and end point.
struct sBezierRecord {
    gPointF control;
    gPointF end;
};

// x and y each rounded to the nearest integer, ties to even.
void mathRoundPoint(gPoint* out, float x, float y);
// control * 2t(1 - t) + p0 * (1 - t)^2 + p2 * t^2, per coordinate.
void mathQuadBezier(gPointF* out, const gPointF& p0, const gPointF& control, const gPointF& p2,
                    float t);
// The point at t along count records (count - 1 segments of equal parameter length): t >= 1
// gives the last end point; the segment is kept to 0..count - 2 (t below 0 extends the first
// segment backwards, rounding just under 1 stays in the last one). One record gives its end
// point; none leaves out untouched.
void mathBezierChainPoint(gPointF* out, const sBezierRecord* records, float t, int32_t count);
