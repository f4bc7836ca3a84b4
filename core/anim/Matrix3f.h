// A 3 x 3 transform of row vectors: a point (x, y) becomes (x, y, 1) x M. Nine floats m0 to m8
// in row order; a new matrix is the identity.
#pragma once

class Matrix3f {
public:
    virtual ~Matrix3f() = default;

    void SetIdentity()
    {
        for (int i = 0; i < 9; ++i)
            m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    }

    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};
