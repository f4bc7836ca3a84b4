// The draw context handed to map objects: an offset and scale for the whole map and an alpha.
// The map passes offsets 0 (plus the shake), scales 1 and alpha 255.
#pragma once

#include <cstdint>

namespace Map {

struct sDrawContext {
    int32_t valid = 1; // non-zero when the context is usable
    int32_t x = 0;     // screen offset added to every object
    int32_t y = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t alpha = 255; // 0..255
};

// A context that is present and marked valid.
inline bool mapContextUsable(const sDrawContext* context)
{
    return context && context->valid;
}

} // namespace Map
