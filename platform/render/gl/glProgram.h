// The one shader program of the gl backend: transforms with pixel centres on integer window
// coordinates and implements the two texture stages (colour and alpha apart), specular and
// the alpha test. Attribute slots: 0 position, 1 diffuse, 2 specular, 3 and 4 texture sets.
#pragma once
#include "platform/render/rdStates.h"

enum eGLAttribute { GLA_POSITION = 0, GLA_DIFFUSE = 1, GLA_SPECULAR = 2, GLA_TEX0 = 3, GLA_TEX1 = 4 };

class cGLProgram {
public:
    bool Build();                       // compiles and links; false on failure
    void Destroy();
    void Use() const;
    // Uploads what the states say (transform, pixel shift, stages, specular, alpha test).
    // hasTexture: whether a texture is bound on stage 0 and 1 (a missing one reads white).
    void Apply(const sRenderStateBlock& s, const bool hasTexture[2]) const;

private:
    unsigned mProgram = 0;
    int mTransform = -1, mPixelShift = -1, mTFactor = -1, mSpecular = -1, mAlphaFunc = -1, mAlphaRef = -1;
    int mColorOp = -1, mColorArg1 = -1, mColorArg2 = -1, mAlphaOp = -1, mAlphaArg1 = -1, mAlphaArg2 = -1;
    int mTexCoord = -1, mHasTexture = -1;
};
