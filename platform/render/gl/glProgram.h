// The shader programs of the gl backend: transforms with pixel centres on integer window
// coordinates and implements the two texture stages (colour and alpha apart), specular and
// the alpha test; one program per combiner setting, so each draws only what it needs.
// Attribute slots: 0 position, 1 diffuse, 2 specular, 3 and 4 texture sets.
#pragma once
#include "platform/render/rdStates.h"
#include <array>
#include <cstdint>
#include <map>

enum eGLAttribute { GLA_POSITION = 0, GLA_DIFFUSE = 1, GLA_SPECULAR = 2, GLA_TEX0 = 3, GLA_TEX1 = 4 };

class cGLProgram {
public:
    bool Build();   // compiles the program of the default settings; false on failure
    void Destroy(); // every program
    // Makes the program of the states' combiner settings current (compiled on first use) and
    // uploads the rest (transform, pixel shift, texture factor, alpha reference). hasTexture:
    // whether a texture is bound on stage 0 and 1 (a missing one reads white). False when that
    // program cannot be built.
    bool Apply(const sRenderStateBlock& s, const bool hasTexture[2]);

private:
    // Per stage colour and alpha operations and arguments, texture-coordinate set and texture
    // presence; then specular and the alpha-test function.
    using tKey = std::array<int32_t, 18>;
    struct sVariant {
        unsigned program;
        int transform, pixelShift, tFactor, alphaRef;
    };
    static tKey KeyFor(const sRenderStateBlock& s, const bool hasTexture[2]);
    const sVariant* Variant(const tKey& key);

    std::map<tKey, sVariant> mVariants;
    unsigned mCurrent = 0;
};
