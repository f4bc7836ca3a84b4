/*
 * Turns texture stage settings into GLSL programs, one for each distinct combination. KeyFor
 * reduces a state block to a key; Variant finds that key in mVariants or compiles a program with
 * the key's numbers written in as constants; Select makes the program current. SetUniforms then
 * sends the values that can change without a new program, so it has to follow Select. Build makes
 * the shared vertex shader, without which no new variant can be compiled, and prepares the usual
 * combinations; others are compiled when first selected.
 */
#include "platform/render/gl/glProgram.h"
#include "platform/render/gl/glFunctions.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// The shift is multiplied by w because the divide by w comes after the shader. For a viewport 640
// wide, 1 / 640 is half a pixel, since 640 pixels span 2 clip units.
const char* kVertexSource = R"(#version 330 core
in vec3 aPosition;
in vec4 aDiffuse;
in vec4 aSpecular;
in vec2 aTex0;
in vec2 aTex1;
uniform mat4 uTransform;        // world · view · projection, rows as uploaded
uniform vec2 uPixelShift;       // half a pixel in clip units: 1 / viewport size
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex0;
out vec2 vTex1;
void main()
{
    vec4 c = uTransform * vec4(aPosition, 1.0);
    // Rows are stored top first, so y flips; pixel centres move from integer coordinates to
    // GL's half-integer ones; depth 0..1 becomes -1..1.
    gl_Position = vec4(c.x + c.w * uPixelShift.x, -c.y + c.w * uPixelShift.y, 2.0 * c.z - c.w, c.w);
    vDiffuse = aDiffuse;
    vSpecular = aSpecular;
    vTex0 = aTex0;
    vTex1 = aTex1;
}
)";

// The fragment shader after its constants: the combiner settings arrive as constants of the
// program's variant (one program per setting), so the compiler drops the branches not taken.
const char* kFragmentBody = R"(
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTex0;
in vec2 vTex1;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform vec4 uTFactor;
uniform float uAlphaRef;
out vec4 oColor;
vec4 argument(int a, vec4 current, vec4 tex)
{
    int s = a & 15;
    vec4 v = current;
    if (s == 0) v = vDiffuse;
    else if (s == 2) v = tex;
    else if (s == 3) v = uTFactor;
    else if (s == 4) v = vSpecular;
    if ((a & 32) != 0) v = vec4(v.a);
    if ((a & 16) != 0) v = vec4(1.0) - v;
    return v;
}

vec4 combine(int op, vec4 a, vec4 b)
{
    if (op == 3) return b;
    if (op == 4) return a * b;
    if (op == 5) return a * b * 2.0;
    if (op == 6) return a * b * 4.0;
    if (op == 7) return a + b;
    return a;
}

vec4 stage(int s, vec4 current, vec4 tex)
{
    vec3 rgb = combine(uColorOp[s], argument(uColorArg1[s], current, tex),
                       argument(uColorArg2[s], current, tex)).rgb;
    float a = current.a;
    if (uAlphaOp[s] != 1)
        a = combine(uAlphaOp[s], argument(uAlphaArg1[s], current, tex), argument(uAlphaArg2[s], current, tex)).a;
    return clamp(vec4(rgb, a), 0.0, 1.0);
}

bool alphaPasses(float alpha)
{
    float v = floor(alpha * 255.0 + 0.5);
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return v < uAlphaRef;
    if (uAlphaFunc == 3) return v == uAlphaRef;
    if (uAlphaFunc == 4) return v <= uAlphaRef;
    if (uAlphaFunc == 5) return v > uAlphaRef;
    if (uAlphaFunc == 6) return v != uAlphaRef;
    if (uAlphaFunc == 7) return v >= uAlphaRef;
    return true;
}

void main()
{
    vec4 current = vDiffuse;
    if (uColorOp[0] != 1) {
        vec4 t0 = vec4(1.0);
        if (uHasTexture[0] != 0) t0 = texture(uTexture0, uTexCoord[0] == 1 ? vTex1 : vTex0);
        current = stage(0, current, t0);
        if (uColorOp[1] != 1) {
            vec4 t1 = vec4(1.0);
            if (uHasTexture[1] != 0) t1 = texture(uTexture1, uTexCoord[1] == 1 ? vTex1 : vTex0);
            current = stage(1, current, t1);
        }
    }
    if (uSpecular != 0) current.rgb = min(current.rgb + vSpecular.rgb, vec3(1.0));
    if (!alphaPasses(current.a)) discard;
    oColor = current;
}
)";

// Returns 0 after printing the log when the source does not compile; otherwise the caller owns the
// shader and must delete it.
GLuint glCompile(GLenum type, const char* source)
{
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = "";
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "render: shader does not compile: %s\n", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// An operation as the shader tells them apart: select argument 2, the modulates, add; every
// other value selects argument 1.
int32_t glCanonicalOp(uint32_t op)
{
    // The number goes into the shader unchanged, where combine tests for 3 to 7. Callers handle
    // RD_TOP_DISABLE themselves, since here it would turn into select argument 1.
    return op >= RD_TOP_SELECTARG2 && op <= RD_TOP_ADD ? int32_t(op) : int32_t(RD_TOP_SELECTARG1);
}

// An argument as the shader reads it: its source (unknown ones read current) and the
// complement and alpha-replicate flags.
int32_t glCanonicalArg(uint32_t arg)
{
    const uint32_t source = arg & RD_TA_SELECTMASK;
    const bool known = source == RD_TA_DIFFUSE || source == RD_TA_TEXTURE || source == RD_TA_TFACTOR ||
                       source == RD_TA_SPECULAR;
    // All unknown sources become the same number, so they share one key and one program.
    return int32_t((arg & (RD_TA_COMPLEMENT | RD_TA_ALPHAREPLICATE)) | (known ? source : uint32_t(RD_TA_CURRENT)));
}

// The combiner settings made with the device: its default states with and without a texture,
// and what the engine's usual draw states set: stage 0 from the arguments texture and diffuse,
// stage 1 off, no alpha test, vertices without specular colour.
template <class F> void glForUsualSettings(F&& use)
{
    sRenderStateBlock s;
    // The first two settings use the default states as they are, so they must come before the
    // changes to s below.
    rdDefaultStates(s, false);
    for (int texture = 0; texture < 2; ++texture) {
        const bool has[2] = {texture == 1, false};
        use(s, has);
    }
    static const struct {
        uint32_t colorOp, alphaOp;
        bool texture;
    } kUsual[] = {
        {RD_TOP_DISABLE, RD_TOP_DISABLE, false},       // the empty batch's state
        {RD_TOP_SELECTARG1, RD_TOP_SELECTARG1, true},  // sprites
        {RD_TOP_MODULATE, RD_TOP_MODULATE, true},      // tinted sprites, text, particles
        {RD_TOP_SELECTARG1, RD_TOP_MODULATE, true},    // sprites fading
        {RD_TOP_MODULATE, RD_TOP_SELECTARG1, true},
        {RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, false}, // shapes with alpha
        {RD_TOP_SELECTARG2, RD_TOP_DISABLE, false},    // opaque shapes
    };
    s.stage[0][RD_TSS_COLORARG1] = s.stage[0][RD_TSS_ALPHAARG1] = RD_TA_TEXTURE;
    s.stage[0][RD_TSS_COLORARG2] = s.stage[0][RD_TSS_ALPHAARG2] = RD_TA_DIFFUSE;
    s.stage[1][RD_TSS_COLOROP] = s.stage[1][RD_TSS_ALPHAOP] = RD_TOP_DISABLE;
    // The same block is used throughout: only the two operations and the texture flag differ from
    // one entry to the next.
    for (const auto& u : kUsual) {
        s.stage[0][RD_TSS_COLOROP] = u.colorOp;
        s.stage[0][RD_TSS_ALPHAOP] = u.alphaOp;
        const bool has[2] = {u.texture, false};
        use(s, has);
    }
}

} // namespace

// Slots that cannot affect the pixel stay 0, so state blocks differing only in ignored settings
// share a program. Tinted sprites give colour op 4 in slot 0, texture (2) and diffuse (0) in slots
// 2 and 4, the same for alpha in slots 6, 8 and 10, 1 for the disabled stage in slot 1, and 1 in
// slot 14 for the texture.
cGLProgram::tKey cGLProgram::KeyFor(const sRenderStateBlock& s, const bool hasTexture[2], bool specular)
{
    // Slots: colour op, arg 1, arg 2, alpha op, arg 1, arg 2, texture set (two each), textures.
    tKey key{};
    for (int i = 0; i < 2; ++i) {
        const uint32_t* t = s.stage[i];
        if (t[RD_TSS_COLOROP] == RD_TOP_DISABLE) {       // this stage and the ones after it are off
            for (int j = i; j < 2; ++j) key[size_t(j)] = RD_TOP_DISABLE;
            break;
        }
        const int32_t colorOp = glCanonicalOp(t[RD_TSS_COLOROP]);
        key[size_t(i)] = colorOp;
        // Set once any argument in use reads the texture. A texture that is bound but not read
        // leaves slots 12 and 14 at 0.
        bool samples = false;
        auto useArg = [&](size_t slot, uint32_t arg) {
            key[slot] = glCanonicalArg(arg);
            samples = samples || (key[slot] & RD_TA_SELECTMASK) == RD_TA_TEXTURE;
        };
        // A select operation reads one argument only, so the other one is kept out of the key.
        if (colorOp != RD_TOP_SELECTARG2) useArg(size_t(2 + i), t[RD_TSS_COLORARG1]);
        if (colorOp != RD_TOP_SELECTARG1) useArg(size_t(4 + i), t[RD_TSS_COLORARG2]);
        // With alpha off the shader passes the incoming alpha on, so the alpha arguments do not
        // matter.
        if (t[RD_TSS_ALPHAOP] == RD_TOP_DISABLE) {
            key[size_t(6 + i)] = RD_TOP_DISABLE;
        } else {
            const int32_t alphaOp = glCanonicalOp(t[RD_TSS_ALPHAOP]);
            key[size_t(6 + i)] = alphaOp;
            if (alphaOp != RD_TOP_SELECTARG2) useArg(size_t(8 + i), t[RD_TSS_ALPHAARG1]);
            if (alphaOp != RD_TOP_SELECTARG1) useArg(size_t(10 + i), t[RD_TSS_ALPHAARG2]);
        }
        // When an argument wants a texture and none is set, slot 14 stays 0 and the shader uses
        // white instead.
        if (samples && hasTexture[i]) {
            key[size_t(12 + i)] = (t[RD_TSS_TEXCOORDINDEX] & 0xFFFF) == 1 ? 1 : 0;
            key[size_t(14 + i)] = 1;
        }
    }
    key[16] = specular ? 1 : 0;
    // A test that is switched off and one that always passes give the same key; the next line adds
    // values outside the known range to them.
    const uint32_t func = s.render[RD_RS_ALPHATESTENABLE] ? s.render[RD_RS_ALPHAFUNC] : uint32_t(RD_CMP_ALWAYS);
    key[17] = int32_t(func >= RD_CMP_NEVER && func < RD_CMP_ALWAYS ? func : uint32_t(RD_CMP_ALWAYS));
    return key;
}

// Returns a pointer into mVariants, or null for a program that failed. mCurrent keeps such a
// pointer while further variants are added, so the container must not move its elements.
cGLProgram::sVariant* cGLProgram::Variant(cGLStateCache& cache, const tKey& key)
{
    const auto known = mVariants.find(key);
    // A key that failed before returns null at once, without being compiled again, until Destroy
    // clears the map.
    if (known != mVariants.end()) return known->second.program ? &known->second : nullptr;

    // GLSL wants the version line first, so the constants go between it and the body that uses
    // them.
    std::string fragment = "#version 330 core\n";
    const char* arrays[8] = {"uColorOp", "uColorArg1", "uColorArg2", "uAlphaOp",
                             "uAlphaArg1", "uAlphaArg2", "uTexCoord", "uHasTexture"};
    // Each array takes two neighbouring slots, one per stage: slots 0 and 1 holding 4 and 1 become
    // const int uColorOp[2] = int[2](4, 1).
    for (int f = 0; f < 8; ++f)
        fragment += std::string("const int ") + arrays[f] + "[2] = int[2](" + std::to_string(key[size_t(f * 2)]) +
                    ", " + std::to_string(key[size_t(f * 2 + 1)]) + ");\n";
    fragment += "const int uSpecular = " + std::to_string(key[16]) + ";\n";
    fragment += "const int uAlphaFunc = " + std::to_string(key[17]) + ";\n";
    fragment += kFragmentBody;

    sVariant v{};
    GLuint fs = mVertexShader ? glCompile(GL_FRAGMENT_SHADER, fragment.c_str()) : 0;
    if (fs) {
        v.program = gl.CreateProgram();
        gl.AttachShader(v.program, mVertexShader);
        gl.AttachShader(v.program, fs);
        // Locations take effect at the link, so they are bound before it. Fixed numbers let one
        // vertex array setup serve every program.
        gl.BindAttribLocation(v.program, GLA_POSITION, "aPosition");
        gl.BindAttribLocation(v.program, GLA_DIFFUSE, "aDiffuse");
        gl.BindAttribLocation(v.program, GLA_SPECULAR, "aSpecular");
        gl.BindAttribLocation(v.program, GLA_TEX0, "aTex0");
        gl.BindAttribLocation(v.program, GLA_TEX1, "aTex1");
        gl.BindFragDataLocation(v.program, 0, "oColor");
        gl.LinkProgram(v.program);
        GLint ok = 0;
        gl.GetProgramiv(v.program, GL_LINK_STATUS, &ok);
        // The linked program no longer needs its shaders. The vertex shader lives on for other
        // variants, while the fragment shader is freed once it is detached and deleted.
        gl.DetachShader(v.program, mVertexShader);
        gl.DetachShader(v.program, fs);
        gl.DeleteShader(fs);
        if (!ok) {
            gl.DeleteProgram(v.program);
            v.program = 0;
        }
    }
    if (v.program) {
        // The location is -1 for a uniform the compiler dropped because this variant does not use
        // it.
        auto at = [&v](const char* name) { return gl.GetUniformLocation(v.program, name); };
        v.transform = at("uTransform");
        v.pixelShift = at("uPixelShift");
        v.tFactor = at("uTFactor");
        v.alphaRef = at("uAlphaRef");
        // NaN differs from any ordinary matrix in memcmp, and compares unequal to every shift, so
        // the first SetUniforms sends both.
        for (float& f : v.transformValue) f = std::nanf("");
        v.pixelShiftValue[0] = v.pixelShiftValue[1] = std::nanf("");
        v.tFactorValue = v.alphaRefValue = ~0u;
        // Uniform1i acts on the program in use, so this one is made current first, through the
        // cache to keep its record right. The texture units never change, so they are set just
        // once.
        cache.UseProgram(v.program);
        gl.Uniform1i(at("uTexture0"), 0);
        gl.Uniform1i(at("uTexture1"), 1);
    }
    sVariant& stored = mVariants[key] = v; // a failed variant is remembered as failed
    return stored.program ? &stored : nullptr;
}

bool cGLProgram::Build(cGLStateCache& cache)
{
    // A second call keeps the existing vertex shader.
    if (!mVertexShader) mVertexShader = glCompile(GL_VERTEX_SHADER, kVertexSource);
    bool ok = mVertexShader != 0;
    glForUsualSettings([&](const sRenderStateBlock& s, const bool has[2]) {
        // Variant stands before ok so that it runs even after a failure; the other way round, one
        // failed setting would stop the rest from being prepared.
        ok = Variant(cache, KeyFor(s, has, false)) != nullptr && ok;
    });
    return ok;
}

// Needs the context current, as it deletes GL objects. mCurrent points into the map, so it is
// cleared along with it; Build can then start afresh.
void cGLProgram::Destroy()
{
    for (auto& entry : mVariants)
        if (entry.second.program) gl.DeleteProgram(entry.second.program);
    mVariants.clear();
    mCurrent = nullptr;
    if (mVertexShader) gl.DeleteShader(mVertexShader);
    mVertexShader = 0;
}

// On failure mCurrent and the program in use stay as they were, so the caller must give up the
// draw, as WarmUp does.
bool cGLProgram::Select(cGLStateCache& cache, const sRenderStateBlock& s, const bool hasTexture[2], bool specular)
{
    sVariant* v = Variant(cache, KeyFor(s, hasTexture, specular));
    if (!v) return false;
    cache.UseProgram(v->program);
    mCurrent = v;
    return true;
}

// Uniform values belong to a program, so the last ones sent are kept per variant, and switching
// back to a program resends only what has changed since.
void cGLProgram::SetUniforms(const sRenderMatrix& transform, const sRenderStateBlock& s)
{
    sVariant* v = mCurrent;
    if (!v) return;
    if (std::memcmp(v->transformValue, &transform.m[0][0], sizeof v->transformValue) != 0) {
        std::memcpy(v->transformValue, &transform.m[0][0], sizeof v->transformValue);
        // Without transposing, the matrix's rows become GLSL columns, so the shader's matrix times
        // vector equals the row vector product in glFilterWindowPosition.
        gl.UniformMatrix4fv(v->transform, 1, GL_FALSE, v->transformValue);
    }
    // An empty viewport counts as one pixel, which avoids dividing by zero.
    const float w = s.viewport.width ? float(s.viewport.width) : 1.0f;
    const float h = s.viewport.height ? float(s.viewport.height) : 1.0f;
    const float shift[2] = {1.0f / w, 1.0f / h};
    if (v->pixelShiftValue[0] != shift[0] || v->pixelShiftValue[1] != shift[1]) {
        v->pixelShiftValue[0] = shift[0];
        v->pixelShiftValue[1] = shift[1];
        gl.Uniform2f(v->pixelShift, shift[0], shift[1]);
    }
    const uint32_t tf = s.render[RD_RS_TEXTUREFACTOR];
    if (v->tFactor >= 0 && v->tFactorValue != tf) {
        v->tFactorValue = tf;
        // The factor is packed as alpha, red, green, blue from the top byte down: 0x80FF0000
        // becomes red 1, green 0, blue 0, alpha 128 / 255.
        const float factor[4] = {float((tf >> 16) & 255) / 255.0f, float((tf >> 8) & 255) / 255.0f,
                                 float(tf & 255) / 255.0f, float(tf >> 24) / 255.0f};
        gl.Uniform4fv(v->tFactor, 1, factor);
    }
    // The reference stays in 0..255 because the shader brings alpha to that scale: 0.5 becomes
    // floor(128.0) = 128 and passes "greater or equal" against 128.
    const uint32_t ref = s.render[RD_RS_ALPHAREF] & 255;
    if (v->alphaRef >= 0 && v->alphaRefValue != ref) {
        v->alphaRefValue = ref;
        gl.Uniform1f(v->alphaRef, float(ref));
    }
}
