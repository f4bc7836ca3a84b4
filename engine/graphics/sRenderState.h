// The draw state passed first to every drawing call. Consecutive draws with equal states share
// one draw call of the batch (CRenderBatch.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Blend bytes: 0 = no blending, else source factor in the low nibble, destination in the high.
enum : uint8_t {
    GR_BLEND_OFF = 0x00,
    GR_BLEND_ALPHA = 0x65,     // source alpha, inverse source alpha (normal transparency)
    GR_BLEND_ADD_ALPHA = 0x25, // source alpha, one (additive)
    GR_BLEND_ADD = 0x22,       // one, one
};
enum : uint32_t { GR_ADDRESS_WRAP = 0, GR_ADDRESS_CLAMP = 1 };
enum : uint8_t { GR_FILTER_POINT = 0, GR_FILTER_LINEAR = 1 };

struct sRenderState {
    uint32_t addressU0, addressV0;  // stage 0: GR_ADDRESS_*
    uint32_t addressU1, addressV1;  // stage 1
    uint8_t magFilter0, minFilter0; // GR_FILTER_*
    uint8_t magFilter1, minFilter1;
    uint8_t alphaOp;  // stage-0 alpha operation (texture-operation codes)
    uint8_t colorOp;  // stage-0 colour operation
    uint8_t colorOp1; // stage-1 colour operation; its alpha: 1 when this is 1, else 4
    uint8_t blend;
    uint8_t colorWrite; // low four bits: red, green, blue, alpha

    sRenderState() = default;
    // Stage 0 clamped, stage 1 wrapped, linear filters, all colours written. A blend of 0x25 with
    // an alpha operation below 2 (no texture alpha) becomes 0x22.
    sRenderState(uint8_t colorOperation, uint8_t alphaOperation, uint8_t stage1ColorOperation,
                 uint8_t blendByte)
        : addressU0(GR_ADDRESS_CLAMP), addressV0(GR_ADDRESS_CLAMP), addressU1(GR_ADDRESS_WRAP),
          addressV1(GR_ADDRESS_WRAP), magFilter0(GR_FILTER_LINEAR), minFilter0(GR_FILTER_LINEAR),
          magFilter1(GR_FILTER_LINEAR), minFilter1(GR_FILTER_LINEAR), alphaOp(alphaOperation),
          colorOp(colorOperation), colorOp1(stage1ColorOperation),
          blend(blendByte == GR_BLEND_ADD_ALPHA && alphaOperation < 2 ? uint8_t(GR_BLEND_ADD)
                                                                      : blendByte),
          colorWrite(15)
    {
    }

    // Any field differs; the padding after the fields is never compared.
    bool IsDifferent(const sRenderState& other) const
    {
        return std::memcmp(this, &other, kComparedBytes) != 0;
    }

    static constexpr size_t kComparedBytes = 25; // up to and including colorWrite
};

static_assert(sizeof(sRenderState) == 28, "the draw state is 28 bytes");
static_assert(offsetof(sRenderState, colorWrite) == sRenderState::kComparedBytes - 1,
              "the compared bytes end with the colour-write mask");
