// The pixel mask beside a node's sprite: one bit per pixel of all frames stacked, read from a
// file of the sprite's name with the extension "raw". Loaded, not consulted further.
#pragma once

#include <cstdint>

class C_MaskDesc {
public:
    // Copies the path; a frame count below 1 counts as 1.
    C_MaskDesc(const char* path, int width, int height, int frameCount);
    virtual ~C_MaskDesc(); // frees path and bits
    C_MaskDesc(const C_MaskDesc&) = delete;
    C_MaskDesc& operator=(const C_MaskDesc&) = delete;

    // width x total rows / 8 + 1 bytes (64-bit arithmetic), zeroed, then filled from the file
    // as far as it reaches; once only. A mask above kMaskMaxBytes is not loaded (logged).
    void LoadBits();
    int64_t ByteCount() const; // what LoadBits allocates

    static constexpr int64_t kMaskMaxBytes = 64ll * 1024 * 1024;

    char* m_path = nullptr;    // memAlloc
    uint8_t* m_bits = nullptr; // memAlloc; null until loaded
    int m_width = 0;           // the sprite's width
    int m_height = 0;          // the sprite's frame height
    int64_t m_totalRows = 0;   // height x frame count
    int m_period = 1000;       // ms
    int m_frameCount = 1;
};
