// A 3 x 3 transform of row vectors: a point (x, y) becomes (x, y, 1) x M, that is
// X' = x m0 + y m3 + m6, Y' = x m1 + y m4 + m7, W' = x m2 + y m5 + m8, and the point (X'/W',
// Y'/W'). A product A x B applies A first. Nine floats m0 to m8 in row order; a new matrix is
// the identity.
#pragma once

class Matrix3f {
public:
    virtual ~Matrix3f() = default;

    void SetIdentity()
    {
        for (int i = 0; i < 9; ++i)
            m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    }

    // out = this x other; out may be this or other.
    void Multiply(const Matrix3f& other, Matrix3f* out) const;
    void Copy(const Matrix3f& source); // this becomes source

    // This becomes the transform named (every other element of the identity).
    void Translation(float x, float y); // m6 = x, m7 = y
    void Scale(float sx, float sy);     // m0 = sx, m4 = sy
    void RotationZ(float angle);        // m0 = cos, m1 = sin, m3 = -sin, m4 = cos
    void RotationX(float angle);        // about the x axis: m4 = cos, m5 = sin, m7 = -sin, m8 = cos
    void RotationY(float angle);        // about the y axis: m0 = cos, m2 = -sin, m6 = sin, m8 = cos

    // The point (x, y) transformed: X' and Y' into outX, outY; returns W' (not divided).
    float Apply(float x, float y, float* outX, float* outY) const
    {
        *outX = x * m[0] + y * m[3] + m[6];
        *outY = x * m[1] + y * m[4] + m[7];
        return x * m[2] + y * m[5] + m[8];
    }

    // Writes the inverse of an affine matrix into out and returns out. out stays unchanged for
    // a matrix that is not affine (|m8 - 1|, |m2| or |m5| above 0.001) or not invertible (a
    // zero determinant, or one whose reciprocal overflows).
    static Matrix3f* InverseAffine(const Matrix3f& matrix, Matrix3f* out);

    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};
