// The night layer's tests: the levels of the grid computed the plain way, every cell against
// every light in registration order, to compare with what the night layer keeps.
#pragma once

#include "game/fx/cDarkFog.h"
#include "game/fx/cLightSource.h"

#include <cmath>
#include <vector>

namespace nighttest {

// Levels of every cell (column * 156 + row) from the lights as they stand.
inline std::vector<float> FullPassLevels(const std::vector<const cLightSource*>& lights)
{
    std::vector<float> levels(size_t(Map::kNightColumns) * Map::kNightRows);
    for (int i = 0; i < Map::kNightColumns; ++i)
        for (int j = 0; j < Map::kNightRows; ++j) {
            float level = 0.01f;
            for (const cLightSource* light : lights) {
                const float dx = float(i) * 4.8098593f - float(light->x);
                const float dy = (float(j) * 4.923077f - float(light->y)) * 1.3f;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < light->radius) {
                    level += (1.0f - d / light->radius) * (1.0f - d / light->radius) *
                             light->intensity;
                    if (level > 1.0f)
                        level = 1.0f;
                }
            }
            levels[size_t(i) * Map::kNightRows + j] = level > 1.0f ? 1.0f : level;
        }
    return levels;
}

// The registered lights of the night layer.
inline std::vector<const cLightSource*> Registered(const Map::cDarkFog& fog)
{
    std::vector<const cLightSource*> lights;
    for (const cLightSource* light : fog.lights)
        lights.push_back(light);
    return lights;
}

// A light at the game-screen point with its current intensity and radius.
inline cLightSource MakeLight(int x, int y, float intensity, float radius)
{
    cLightSource light;
    light.x = x;
    light.y = y;
    light.baseIntensity = light.target = intensity;
    light.radius = radius;
    return light;
}

} // namespace nighttest
