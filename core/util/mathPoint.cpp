// Point utilities.
#include "core/util/mathPoint.h"

// Rounds points and evaluates quadratic Bezier curves, alone or joined into a chain, where the
// overall t is split into a segment and a local parameter for mathQuadBezier.
void mathRoundPoint(gPoint* out, float x, float y)
{
    *out = gPointF{x, y}.Round();
}

void mathQuadBezier(gPointF* out, const gPointF& p0, const gPointF& control, const gPointF& p2,
                    float t)
{
    const float u = 1.0f - t;
    const float a = u * u;
    const float b = 2.0f * t * u;
    const float c = t * t;
    out->x = control.x * b + p0.x * a + p2.x * c;
    out->y = control.y * b + p0.y * a + p2.y * c;
}

void mathBezierChainPoint(gPointF* out, const sBezierRecord* records, float t, int32_t count)
{
    if (count < 1 || !records)
        return;
    // Taking a single record here also keeps the division by count - 1 below from dividing by
    // zero.
    if (count == 1 || t >= 1.0f) {
        *out = records[count - 1].end;
        return;
    }
    // With 5 records, t = 0.6 gives s = 2.4: i is 2 and f about 0.4, between the end points of
    // records 2 and 3.
    const float s = t / (1.0f / static_cast<float>(count - 1));
    int32_t i = 0; // s truncated towards zero, kept to 0..count - 2
    if (s >= static_cast<float>(count - 2))
        i = count - 2;
    else if (s > 0.0f)
        i = static_cast<int32_t>(s);
    const float f = s - static_cast<float>(i);
    mathQuadBezier(out, records[i].end, records[i + 1].control, records[i + 1].end, f);
}
