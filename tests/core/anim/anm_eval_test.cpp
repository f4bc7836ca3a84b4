// Evaluation: the key search and channel values, the eased curve and its solver, the 3 x 3
// transforms, and a node's state (transform, rectangle, size, scales, colour, loop).
#include "anmNodeKit.h"

#include "core/anim/C_FilterDesc.h"
#include "core/anim/Matrix3f.h"
#include "core/anim/anmEval.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace anmtest;


// The smooth step 3s² - 2s³ between a and b. From 2 to 6 at s = 0.3 the weight is 0.27 - 0.054 =
// 0.216, which gives 2.864.
float Smooth(float a, float b, float s)
{
    return a + (b - a) * (3.0f * s * s - 2.0f * s * s * s);
}

TEST(AnmEval, ChannelValuesAtTimes)
{
    struct Case {
        std::string what;
        std::function<void(N_Animation&)> keys; // on channel 1
        float t;
        float value;
    };
    const auto linear = [](N_Animation& n) {
        AddKey(n, 1, 0.0f, 0.0f);
        AddKey(n, 1, 1.0f, 10.0f);
    };
    // Both keys lie after 0, which shows an asymmetry: a time above 0 but before the first key
    // gives the last key, while 0 itself gives the first.
    const auto late = [](N_Animation& n) {
        AddKey(n, 1, 1.0f, 4.0f);
        AddKey(n, 1, 2.0f, 8.0f);
    };
    // The mode sits on the key that ends the segment. With mode 1 the value stays 2 until time 1
    // is reached and then jumps to 6.
    const auto hold = [](N_Animation& n) {
        AddKey(n, 1, 0.0f, 2.0f);
        AddKey(n, 1, 1.0f, 6.0f, 1);
    };
    const auto eased = [](N_Animation& n) {
        AddKey(n, 1, 0.0f, 2.0f);
        AddKey(n, 1, 1.0f, 6.0f, 2); // slopes 1, tangents 0: the smooth step
    };
    // The segments last 1 and 2, so time 2 is halfway through the second one and gives 20. This
    // fails if the position is not divided by the segment's own length.
    const auto three = [](N_Animation& n) {
        AddKey(n, 1, 0.0f, 0.0f);
        AddKey(n, 1, 1.0f, 10.0f);
        AddKey(n, 1, 3.0f, 30.0f);
    };
    const std::vector<Case> cases = {
        {"linear inside", linear, 0.25f, 2.5f},
        {"linear before 0 gives the first key", linear, -3.0f, 0.0f},
        {"linear after the end gives the last key", linear, 5.0f, 10.0f},
        {"linear at a key", linear, 1.0f, 10.0f},
        {"above 0 before the first key gives the last key", late, 0.5f, 8.0f},
        {"0 gives the first key", late, 0.0f, 4.0f},
        {"between late keys", late, 1.5f, 6.0f},
        {"hold inside the segment", hold, 0.99f, 2.0f},
        {"hold at its own time", hold, 1.0f, 6.0f},
        {"eased at 0.3", eased, 0.3f, Smooth(2.0f, 6.0f, 0.3f)},
        {"eased at 0.8", eased, 0.8f, Smooth(2.0f, 6.0f, 0.8f)},
        {"second segment of three keys", three, 2.0f, 20.0f},
        {"first segment of three keys", three, 0.5f, 5.0f},
        {"one key at any time", [](N_Animation& n) { AddKey(n, 1, 2.0f, 7.0f); }, 9.0f, 7.0f},
        {"no keys", [](N_Animation&) {}, 1.0f, 0.0f},
        {"keys at nearly the same time give the first",
         [](N_Animation& n) {
             // The keys are a millionth apart. Dividing by so small a span would be unreliable, so
             // the first key's value is expected instead of a blend.
             AddKey(n, 1, 1.0f, 3.0f);
             AddKey(n, 1, 1.000001f, 9.0f);
         },
         1.0000005f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        N_Animation node(0);
        c.keys(node);
        EXPECT_NEAR(anmEvalChannel(node.GetChannel(1), c.t), c.value, 1e-5f);
    }
    // A missing channel counts as 0, the same as one without keys.
    EXPECT_EQ(anmEvalChannel(nullptr, 1.0f), 0.0f);
}

TEST(AnmEval, KeySearchBracketsTheTime)
{
    N_Animation node(0);
    for (int i = 0; i < 9; ++i)
        AddKey(node, 1, static_cast<float>(i), static_cast<float>(i));
    const gArray<N_Key*>& keys = *node.GetChannel(1);
    // Each round tests the middle of a segment and then its end. At a key's own time both halves
    // of the pair are that key, so nothing is left to interpolate.
    for (int i = 0; i < 8; ++i) {
        sAnmKeyPair pair;
        anmFindKeys(&keys, static_cast<float>(i) + 0.5f, &pair);
        EXPECT_EQ(pair.first, keys[i]) << i;
        EXPECT_EQ(pair.second, keys[i + 1]) << i;
        anmFindKeys(&keys, static_cast<float>(i + 1), &pair);
        EXPECT_EQ(pair.first, keys[i + 1]) << "a key's own time";
        EXPECT_EQ(pair.second, keys[i + 1]);
    }
    sAnmKeyPair pair;
    // Every comparison with NaN is false, so the search finds no segment and falls back to the
    // last key.
    anmFindKeys(&keys, std::nanf(""), &pair);
    EXPECT_EQ(pair.first, keys[8]) << "no bracket: the last key";
    gArray<N_Key*> none;
    // The pair still holds the key from the NaN search, so this also shows that the search empties
    // it when there are no keys.
    anmFindKeys(&none, 1.0f, &pair);
    EXPECT_TRUE(pair.IsEmpty());
}

// x(u) of the eased time curve, and u with x(u) = s by bisection (slopes that keep it rising).
double TimeCurve(double d, double g, double u)
{
    // x(0) is 0 and x(1) is 1 for any d and g. The slope is d at the start and g at the end.
    return (d + g - 2.0) * u * u * u + (3.0 - 2.0 * d - g) * u * u + d * u;
}

TEST(AnmEval, EasedCurveFollowsTheTimeCurveAndTheTangents)
{
    C_FilterDesc easing;
    easing.m_mode = 2;
    // With slopes 0.5 and 2 the curve is x(u) = 0.5u³ + 0.5u. It rises throughout, so each s has
    // exactly one u and the bisection can find it.
    easing.m_startTimeSlope = 0.5f;
    easing.m_endTimeSlope = 2.0f;
    easing.m_startValueTangent = 3.0f;
    easing.m_endValueTangent = -1.0f;
    const float a = 1.0f, b = 5.0f;
    for (float s : {0.1f, 0.35f, 0.5f, 0.9f}) {
        double lo = 0.0, hi = 1.0;
        // Sixty halvings narrow the interval to about the precision of a double, far below the
        // tolerance of 1e-4.
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2.0;
            (TimeCurve(0.5, 2.0, mid) < s ? lo : hi) = mid;
        }
        const double u = lo, u2 = u * u, u3 = u2 * u;
        // The cubic Hermite form: the end values a and b with their weights, then the start
        // tangent 3 and the end tangent -1 with theirs.
        const double expected = (2 * u3 - 3 * u2 + 1) * a + (3 * u2 - 2 * u3) * b +
                                (u3 - 2 * u2 + u) * 3.0 + (u3 - u2) * -1.0;
        EXPECT_NEAR(easing.Interpolate(a, b, s), expected, 1e-4) << s;
    }
    // At or beyond the ends the key values come back exactly, without passing through the solver.
    EXPECT_EQ(easing.Interpolate(a, b, 0.0f), a);
    EXPECT_EQ(easing.Interpolate(a, b, -2.0f), a);
    EXPECT_EQ(easing.Interpolate(a, b, 1.0f), b);
}

TEST(AnmEval, CubicRoots)
{
    double r[3];
    // The arguments are the coefficients of x², x and 1, with a leading 1 for x³ understood. The
    // result is the number of distinct real roots.
    ASSERT_EQ(mathSolveCubic(r, -6.0, 11.0, -6.0), 3); // (x - 1)(x - 2)(x - 3)
    std::vector<double> roots(r, r + 3);
    // Sorted because the test does not depend on the order in which three roots are returned.
    std::sort(roots.begin(), roots.end());
    EXPECT_NEAR(roots[0], 1.0, 1e-6);
    EXPECT_NEAR(roots[1], 2.0, 1e-6);
    EXPECT_NEAR(roots[2], 3.0, 1e-6);

    // With one real root the array also describes the complex pair, so r[2] must not be taken for
    // a root.
    ASSERT_EQ(mathSolveCubic(r, 0.0, 0.0, -1.0), 1); // x^3 - 1
    EXPECT_NEAR(r[0], 1.0, 1e-9);
    EXPECT_NEAR(r[2], std::sqrt(3.0) / 2.0, 1e-9) << "the imaginary part of the others";

    ASSERT_EQ(mathSolveCubic(r, 0.0, -3.0, 2.0), 2); // (x - 1)^2 (x + 2)
    // The single root comes first and the double root second, listed once.
    EXPECT_NEAR(r[0], -2.0, 1e-9);
    EXPECT_NEAR(r[1], 1.0, 1e-9);

    EXPECT_EQ(mathSolveCubic(nullptr, 1.0, 2.0, 3.0), -1);
}

TEST(AnmEval, MatrixProductsAndInverses)
{
    Matrix3f s, r, t, m;
    s.Scale(2.0f, 3.0f);
    r.RotationZ(kPi / 2.0f);
    t.Translation(10.0f, 20.0f);
    s.Multiply(r, &m); // scale first
    // The output is also the left operand, so Multiply must not overwrite elements it still needs.
    m.Multiply(t, &m);
    float x = 0.0f, y = 0.0f;
    // The returned 1 is the third coordinate, which stays 1 for an affine matrix.
    EXPECT_EQ(m.Apply(1.0f, 1.0f, &x, &y), 1.0f);
    EXPECT_NEAR(x, 10.0f - 3.0f, 1e-5f); // (2, 3) turned a quarter: (-3, 2)
    EXPECT_NEAR(y, 20.0f + 2.0f, 1e-5f);

    Matrix3f inverse, product;
    ASSERT_EQ(Matrix3f::InverseAffine(m, &inverse), &inverse);
    m.Multiply(inverse, &product);
    // Indices 0, 4 and 8 are the diagonal, so the product is compared with the identity.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.m[i], i % 4 == 0 ? 1.0f : 0.0f, 1e-5f) << i;

    // A zero scale and a projective matrix leave the output as it was.
    Matrix3f flat, projective, out;
    flat.Scale(0.0f, 1.0f);
    projective.m[2] = 0.5f;
    // A recognisable value in the output: the translation x of 7 sits in m[6] and must survive
    // both refused inversions.
    out.Translation(7.0f, 8.0f);
    Matrix3f::InverseAffine(flat, &out);
    Matrix3f::InverseAffine(projective, &out);
    EXPECT_EQ(out.m[6], 7.0f);
    EXPECT_EQ(out.m[0], 1.0f);

    Matrix3f copy;
    copy.Copy(m);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(copy.m[i], m.m[i]);
}

// The four corners of the quad, {x, y} each.
std::vector<std::pair<float, float>> Corners(const N_Animation& node)
{
    std::vector<std::pair<float, float>> out;
    // The quad is stored as x, y pairs, so corner i is at 2i and 2i + 1.
    for (int i = 0; i < 4; ++i)
        out.push_back({node.m_quad[2 * i], node.m_quad[2 * i + 1]});
    return out;
}

void ExpectPoint(float x, float y, float ex, float ey, const char* what)
{
    EXPECT_NEAR(x, ex, 1e-4f) << what;
    EXPECT_NEAR(y, ey, 1e-4f) << what;
}

TEST(AnmEval, TheTransformTurnsMovesAndHandsOnToChildren)
{
    N_Animation root(0);
    MakeDrawn(root, 10.0f, 20.0f, 4.0f, 2.0f);
    AddKey(root, 7, 0.0f, kPi / 2.0f);
    N_Animation* child = Adopt(root, new N_Animation(0));
    MakeDrawn(*child, 5.0f, 0.0f, 0.0f, 0.0f);
    // The root has to be computed before the child, whose Evaluate takes its inherited position,
    // rotation and transform from the parent's last state.
    root.ComputeState(0.0f, 100.0f, 50.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0);
    child->Evaluate(0.0f);

    // Corners (-2, -1), (2, -1), (2, 1), (-2, 1) turned a quarter, then at (110, 70).
    const auto quad = Corners(root);
    // A quarter turn maps (x, y) to (-y, x): corner (-2, -1) becomes (1, -2), and moved to (110,
    // 70) it is (111, 68).
    ExpectPoint(quad[0].first, quad[0].second, 111.0f, 68.0f, "corner 0");
    ExpectPoint(quad[1].first, quad[1].second, 111.0f, 72.0f, "corner 1");
    ExpectPoint(quad[2].first, quad[2].second, 109.0f, 72.0f, "corner 2");
    ExpectPoint(quad[3].first, quad[3].second, 109.0f, 68.0f, "corner 3");
    ExpectPoint(root.m_position[0], root.m_position[1], 110.0f, 70.0f, "the quad's centre");
    EXPECT_NEAR(root.m_rotation, kPi / 2.0f, 1e-6f);
    // The child's x of 5 runs along the parent's turned x axis.
    ExpectPoint(child->m_position[0], child->m_position[1], 110.0f, 75.0f, "child");
    EXPECT_NEAR(child->m_inheritedRotation, kPi / 2.0f, 1e-6f);
    EXPECT_EQ(child->m_inheritedPosition[0], root.m_position[0]);

    // The inverse takes the world position back to the node's own origin.
    float x = 0.0f, y = 0.0f;
    root.m_inverse.Apply(110.0f, 70.0f, &x, &y);
    ExpectPoint(x, y, 0.0f, 0.0f, "inverse");
}

TEST(AnmEval, PivotScaleAndCornerOffsets)
{
    // T(v) x S x R x T(p - v): with pivot (1, 0), scale 2 and p (10, 0) the origin lands at 11.
    N_Animation node(0);
    MakeDrawn(node, 10.0f, 0.0f, 0.0f, 0.0f);
    SetValue(node, 5, 2.0f);
    SetValue(node, 13, 2.0f);
    AddKey(node, 11, 0.0f, 1.0f);
    node.Evaluate(0.0f);
    // The origin goes 0 + 1 = 1, times 2 is 2, plus 10 - 1 gives 11. The pivot point 1 goes the
    // same way: 2, 4, then 13.
    ExpectPoint(node.m_position[0], node.m_position[1], 11.0f, 0.0f, "position");
    ExpectPoint(node.m_pivot[0], node.m_pivot[1], 13.0f, 0.0f, "pivot");

    // Offsets move single corners; the position is the mean after them.
    N_Animation skew(0);
    MakeDrawn(skew, 0.0f, 0.0f, 10.0f, 10.0f);
    AddKey(skew, 14, 0.0f, 4.0f);  // corner 0 x
    AddKey(skew, 20, 0.0f, -8.0f); // corner 2 y
    skew.Evaluate(0.0f);
    const auto quad = Corners(skew);
    // The 10 x 10 square has corners at ±5, so corner 0 moves to (-5 + 4, -5) and corner 2 to (5,
    // 5 - 8).
    ExpectPoint(quad[0].first, quad[0].second, -1.0f, -5.0f, "corner 0");
    ExpectPoint(quad[2].first, quad[2].second, 5.0f, -3.0f, "corner 2");
    // The mean of x is (-1 + 5 + 5 - 5) / 4 = 1 and of y (-5 - 5 - 3 + 5) / 4 = -2.
    ExpectPoint(skew.m_position[0], skew.m_position[1], 1.0f, -2.0f, "mean");
}

TEST(AnmEval, SizesAndScalesWithInheritedScale)
{
    N_Animation root(0);
    MakeDrawn(root, 0.0f, 0.0f, 10.0f, 4.0f);
    SetValue(root, 5, 1.5f);
    root.ComputeState(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f, 0.0f, 0);
    // Channel size times own scale times inherited scale: 10 x 1.5 x 2 = 30 across and 4 x 1 x 2 =
    // 8 down.
    EXPECT_FLOAT_EQ(root.m_width, 30.0f);
    EXPECT_FLOAT_EQ(root.m_scaleX, 3.0f);
    EXPECT_FLOAT_EQ(root.m_height, 8.0f);
    EXPECT_FLOAT_EQ(root.m_scaleY, 2.0f);
    EXPECT_FLOAT_EQ(root.m_quad[2] - root.m_quad[0], 30.0f);

    // Absolute scale x: the own scale 1 is divided by the inherited 2 (local 0.5), so the
    // rectangle keeps the channel width on screen; the reported width still has both.
    N_Animation absolute(0);
    MakeDrawn(absolute, 0.0f, 0.0f, 10.0f, 4.0f);
    absolute.m_absoluteScaleX = 1;
    absolute.ComputeState(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(absolute.m_quad[2] - absolute.m_quad[0], 10.0f);
    // Corner 2 y less corner 1 y is the height on screen.
    EXPECT_FLOAT_EQ(absolute.m_quad[5] - absolute.m_quad[3], 8.0f) << "y keeps the inherited scale";
    EXPECT_FLOAT_EQ(absolute.m_width, 20.0f);

    // Evaluate repeats what a root was last given.
    root.Evaluate(0.0f);
    // Still 30 and not 15, so the inherited scale of 2 was remembered from ComputeState.
    EXPECT_FLOAT_EQ(root.m_width, 30.0f);
    EXPECT_FLOAT_EQ(root.EvaluateHeight(0.0f), 8.0f);
}

TEST(AnmEval, LoopingTime)
{
    N_Animation node(0);
    MakeDrawn(node, 0.0f, 0.0f, 0.0f, 0.0f);
    // The key set by MakeDrawn must go, or it would stand beside the ramp of 10 per time unit that
    // the expected positions rely on.
    ClearChannel(node, 1);
    AddKey(node, 1, 0.0f, 0.0f);
    AddKey(node, 1, 2.0f, 20.0f);
    node.m_loop = 1;
    node.m_loopPeriod = 2.0f;
    struct Case {
        float t, used;
    } cases[] = {{5.5f, 1.5f}, {2.0f, 2.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
    for (const Case& c : cases) {
        node.Evaluate(c.t);
        EXPECT_FLOAT_EQ(node.m_lastTime, c.used) << c.t;
        EXPECT_FLOAT_EQ(node.m_position[0], c.used > 0.0f ? c.used * 10.0f : 0.0f) << c.t;
    }
    // A loop without a period does not wrap (no division by 0).
    node.m_loopPeriod = 0.0f;
    node.Evaluate(5.0f);
    EXPECT_EQ(node.m_lastTime, 5.0f);
}

TEST(AnmEval, ColourAndOpacity)
{
    uint8_t bgra[4];
    N_Animation none(0);
    // Without keys all four bytes are written as 0, so the uninitialised array is filled.
    none.EvalColour(0.5f, bgra);
    EXPECT_EQ(bgra[0] | bgra[1] | bgra[2] | bgra[3], 0);

    N_Animation one(0);
    AddColour(one, 0.0f, 200, 100, 50);
    one.EvalColour(3.0f, bgra);
    EXPECT_EQ((std::vector<int>{bgra[0], bgra[1], bgra[2], bgra[3]}),
              (std::vector<int>{50, 100, 200, 0}))
        << "one key: its colour, alpha 0";

    N_Animation ramp(0);
    AddColour(ramp, 0.0f, 0, 0, 0);
    AddColour(ramp, 1.0f, 200, 101, 50);
    // Halfway values are truncated: 101 x 0.5 = 50.5 gives 50. With two keys alpha is 255, unlike
    // the single key above.
    ramp.EvalColour(0.5f, bgra);
    EXPECT_EQ((std::vector<int>{bgra[0], bgra[1], bgra[2], bgra[3]}),
              (std::vector<int>{25, 50, 100, 255}));
    AddColour(ramp, 2.0f, 0, 0, 0, 1);
    // The third key has mode 1, so its segment keeps the colour of the second key up to time 2.
    ramp.EvalColour(1.5f, bgra);
    EXPECT_EQ((std::vector<int>{bgra[0], bgra[1], bgra[2]}), (std::vector<int>{50, 101, 200}))
        << "hold";

    // The node's colour carries the opacity as alpha; inherited opacity multiplies.
    N_Animation node(0);
    MakeDrawn(node, 0.0f, 0.0f, 1.0f, 1.0f);
    SetValue(node, 8, 0.5f);
    node.ComputeState(0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(node.m_opacity, 0.25f);
    // 0.5 x 0.5 = 0.25, and 0.25 x 255 = 63.75 is truncated to 63 (0x3F).
    EXPECT_EQ(node.m_colour, 0x3FFFFFFFu);
}

TEST(AnmEval, ColoursOutsideAByteAreClamped)
{
    // Tangents overshoot the eased colour; opacities above 1 and additive products pass 255.
    N_Animation eased(0);
    MakeDrawn(eased, 0.0f, 0.0f, 1.0f, 1.0f);
    ClearChannel(eased, 9);
    AddColour(eased, 0.0f, 250, 10, 0);
    // The key stays owned by the node. The pointer is kept so that the tangent can be changed
    // between evaluations.
    N_Key* end = AddColour(eased, 1.0f, 250, 10, 0, 2);
    end->m_easing.m_startValueTangent = 400.0f;
    SetValue(eased, 8, 2.0f);
    // Time 0.5 is the middle of the curve, where the start tangent has the weight 0.125 - 0.5 +
    // 0.5 = 0.125.
    eased.Evaluate(0.5f);
    // 0.125 x 400 more on each channel: red 300 stays 255, green 60, blue 50; alpha 255.
    EXPECT_EQ(eased.m_colour, 0xFFFF3C32u);

    end->m_easing.m_startValueTangent = -400.0f;
    eased.Evaluate(0.5f);
    // The tangent now takes 50 away: red 250 becomes 200 (0xC8), while green 10 and blue 0 would
    // turn negative.
    EXPECT_EQ(eased.m_colour & 0x00FFFFFFu, 0x00C80000u) << "green and blue below 0 stay 0";

    N_Animation additive(0);
    MakeDrawn(additive, 0.0f, 0.0f, 1.0f, 1.0f);
    additive.m_normalBlend = 0;
    ClearChannel(additive, 9);
    AddColour(additive, 0.0f, 200, 100, 0);
    SetValue(additive, 8, 1.5f);
    additive.Evaluate(0.0f);
    // 200 x 1.5 = 300 is held at 255, and 100 x 1.5 = 150 (0x96) fits. Without the limit, red
    // would spill into the neighbouring byte.
    EXPECT_EQ(additive.m_colour, 0xFFFF9600u);
}

TEST(AnmEval, NodesThatAreNotDrawnKeepTheBaseTransform)
{
    const std::vector<std::pair<std::string, std::function<void(N_Animation&)>>> cases = {
        {"hidden", [](N_Animation& n) { n.m_visible = 0; }},
        {"transparent", [](N_Animation& n) { SetValue(n, 8, 0.0f); }},
        {"sound node", [](N_Animation& n) { n.m_kind = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        N_Animation root(0);
        // The x of 40 must have no effect in these cases: the world matrix stays at 100, and the
        // child lands at 100 + 5 = 105 instead of 145.
        MakeDrawn(root, 40.0f, 0.0f, 10.0f, 10.0f);
        c.second(root);
        N_Animation* child = Adopt(root, new N_Animation(0));
        MakeDrawn(*child, 5.0f, 0.0f, 0.0f, 0.0f);
        root.ComputeState(0.0f, 100.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0);
        EXPECT_EQ(root.m_world.m[6], 100.0f) << "the base transform only";
        child->Evaluate(0.0f);
        EXPECT_FLOAT_EQ(child->m_position[0], 105.0f);
    }
}

} // namespace
