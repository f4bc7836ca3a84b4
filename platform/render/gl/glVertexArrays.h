// One vertex array object per vertex format. A draw binds its format's object, which keeps its
// attribute pointers and index buffer until the stream (buffer, offset, stride) or the index
// buffer of a draw differs; the attributes a format lacks read the constant values set at start.
#pragma once
#include "platform/render/gl/glStateCache.h"
#include "platform/render/rdFormat.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class cGLVertexArrays {
public:
    // Constant values of the attributes a format lacks: diffuse white, specular black.
    static void SetMissingAttributes();

    // Binds the object of the format (made at its first use), pointing at the stream.
    void Bind(cGLStateCache& cache, uint32_t fvf, const sRenderVertexLayout& layout, GLuint buffer,
              uint32_t offset, uint32_t stride);
    void BindIndices(GLuint buffer);          // the index buffer of the bound object
    void BufferDeleted(GLuint buffer);        // pointers to it are set again at their next use
    void Destroy();

private:
    struct sArray {
        uint32_t fvf;
        GLuint   name;
        GLuint   buffer, indices;             // 0: not pointing anywhere yet
        uint32_t offset, stride;
    };
    std::vector<sArray> mArrays;
    size_t mBound = ~size_t(0);
};
