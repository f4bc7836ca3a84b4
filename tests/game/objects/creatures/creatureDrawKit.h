// Shared piece of the creature draw tests: the width and alpha of every textured quad drawn.
#pragma once

#include "game/map/mapDrawKit.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Width (rounded) and alpha of every textured quad of the captured draws, in drawing order.
inline std::vector<std::pair<int, uint32_t>> creatureDrawnQuads(
    const std::vector<sCapturedDraw>& draws)
{
    std::vector<std::pair<int, uint32_t>> out;
    for (const sCapturedDraw& d : draws) {
        if (!d.textured)
            continue;
        for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
            const float width = std::fabs(d.vertices[i + 1].x - d.vertices[i].x);
            out.push_back({static_cast<int>(std::lround(width)), d.vertices[i].diffuse >> 24});
        }
    }
    return out;
}
