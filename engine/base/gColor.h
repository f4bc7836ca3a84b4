// 32-bit colour, ARGB with alpha in the top byte (the byte order the renderer uses).
#pragma once

#include <cstdint>

struct gColor {
    uint32_t argb = 0xFFFFFFFF;

    constexpr gColor() = default;
    constexpr gColor(uint32_t value) : argb(value) {}
    // Components above 255 are stored as 255 (below 0 as 0).
    constexpr gColor(int r, int g, int b, int a = 255)
        : argb((Clamp(a) << 24) | (Clamp(r) << 16) | (Clamp(g) << 8) | Clamp(b)) {}

    constexpr operator uint32_t() const { return argb; }
    constexpr int A() const { return static_cast<int>(argb >> 24); }
    constexpr int R() const { return static_cast<int>((argb >> 16) & 0xFF); }
    constexpr int G() const { return static_cast<int>((argb >> 8) & 0xFF); }
    constexpr int B() const { return static_cast<int>(argb & 0xFF); }

private:
    static constexpr uint32_t Clamp(int v) { return v > 255 ? 255u : v < 0 ? 0u : static_cast<uint32_t>(v); }
};
