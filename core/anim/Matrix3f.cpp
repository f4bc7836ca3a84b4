/*
 * Builds, multiplies and inverts 3 x 3 transforms. Each builder starts from the identity and
 * overwrites the elements it needs, discarding what the matrix held. Multiply and InverseAffine
 * fill a local array before writing out, so the result may replace an operand.
 */
#include "core/anim/Matrix3f.h"

#include <cmath>

void Matrix3f::Multiply(const Matrix3f& other, Matrix3f* out) const
{
    const float* a = m;
    const float* b = other.m;
    float r[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r[row * 3 + col] =
                a[row * 3] * b[col] + a[row * 3 + 1] * b[3 + col] + a[row * 3 + 2] * b[6 + col];
    for (int i = 0; i < 9; ++i)
        out->m[i] = r[i];
}

void Matrix3f::Copy(const Matrix3f& source)
{
    for (int i = 0; i < 9; ++i)
        m[i] = source.m[i];
}

void Matrix3f::Translation(float x, float y)
{
    SetIdentity();
    m[6] = x;
    m[7] = y;
}

void Matrix3f::Scale(float sx, float sy)
{
    SetIdentity();
    m[0] = sx;
    m[4] = sy;
}

// A quarter turn gives c = 0 and s = 1, so the point (1, 0) goes to (0, 1).
void Matrix3f::RotationZ(float angle)
{
    SetIdentity();
    const float c = std::cos(angle), s = std::sin(angle);
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
}

void Matrix3f::RotationX(float angle)
{
    SetIdentity();
    const float c = std::cos(angle), s = std::sin(angle);
    m[4] = c;
    m[5] = s;
    m[7] = -s;
    m[8] = c;
}

void Matrix3f::RotationY(float angle)
{
    SetIdentity();
    const float c = std::cos(angle), s = std::sin(angle);
    m[0] = c;
    m[2] = -s;
    m[6] = s;
    m[8] = c;
}

Matrix3f* Matrix3f::InverseAffine(const Matrix3f& matrix, Matrix3f* out)
{
    const float* a = matrix.m;
    if (std::fabs(a[8] - 1.0f) > 0.001f || std::fabs(a[2]) > 0.001f || std::fabs(a[5]) > 0.001f)
        return out;
    const float det = a[0] * a[4] - a[1] * a[3];
    // A tiny determinant passes the zero test yet has no usable reciprocal: 1e-40 would give 1e40,
    // beyond the float range.
    if (det == 0.0f || !std::isfinite(1.0f / det))
        return out;
    const float inv = 1.0f / det;
    // Scale 2 with translation (10, 0) has determinant 4 and inv 0.25, giving scale 0.5 and m6 =
    // -20 x 0.25 = -5: x = 1 goes to 12, and back to 6 - 5 = 1.
    const float r[9] = {a[4] * inv,
                        -a[1] * inv,
                        0.0f,
                        -a[3] * inv,
                        a[0] * inv,
                        0.0f,
                        (a[3] * a[7] - a[4] * a[6]) * inv,
                        (a[1] * a[6] - a[0] * a[7]) * inv,
                        1.0f};
    for (int i = 0; i < 9; ++i)
        out->m[i] = r[i];
    return out;
}
