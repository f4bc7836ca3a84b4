// The shader programs of the gl backend: transforms with pixel centres on integer window
// coordinates and implements the two texture stages (colour and alpha apart), specular and
// the alpha test; one program per combiner setting, so each draws only what it needs. Settings
// that draw alike (an argument the operation does not read, a stage after a disabled one, a
// texture no argument samples) share one program.
// Attribute slots: 0 position, 1 diffuse, 2 specular, 3 and 4 texture sets.
#pragma once
#include "platform/render/gl/glStateCache.h"
#include "platform/render/rdStates.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

enum eGLAttribute { GLA_POSITION = 0, GLA_DIFFUSE = 1, GLA_SPECULAR = 2, GLA_TEX0 = 3, GLA_TEX1 = 4 };

class cGLProgram {
public:
    // Compiles and links the program of every usual combiner setting (the device defaults and
    // the settings the engine's draw states make, glProgram.cpp); false when one fails.
    bool Build(cGLStateCache& cache);
    void Destroy(); // every program
    // Makes the program of the states' combiner settings current; a setting that is not one of
    // the usual ones is compiled at its first use. hasTexture: whether a texture is bound on
    // stage 0 and 1 (a missing one reads white). specular: whether specular is on and a vertex
    // of the draw has some (adding black changes nothing). False when that program cannot be
    // built.
    bool Select(cGLStateCache& cache, const sRenderStateBlock& s, const bool hasTexture[2], bool specular);
    // Uploads to the current program the values it does not have yet: the transform
    // (world · view · projection), the half-pixel shift of the viewport, texture factor and
    // alpha reference.
    void SetUniforms(const sRenderMatrix& transform, const sRenderStateBlock& s);
    size_t Count() const { return mVariants.size(); } // programs made, failed ones included

private:
    // Per stage colour and alpha operations and arguments, texture-coordinate set and texture
    // presence; then specular and the alpha-test function.
    using tKey = std::array<int32_t, 18>;
    struct sVariant {
        unsigned program;
        int transform, pixelShift, tFactor, alphaRef;
        // What the program was last given (NaN and ~0: nothing yet).
        float transformValue[16], pixelShiftValue[2];
        uint32_t tFactorValue, alphaRefValue;
    };
    static tKey KeyFor(const sRenderStateBlock& s, const bool hasTexture[2], bool specular);
    sVariant* Variant(cGLStateCache& cache, const tKey& key);

    std::map<tKey, sVariant> mVariants;
    sVariant* mCurrent = nullptr;
    unsigned mVertexShader = 0;
};
