// The procedural particle pictures: white, shaped by their alpha, tinted by the particles'
// colours when drawn.
#pragma once

#include <cstdint>

namespace PyroParticles {

// Fills size x size pixels (4 bytes each: red, green, blue, alpha) with the picture of kind
// (eParticleTexture): disc, soft disc, ring, spark (an upright streak), square, star (five
// points, one upwards). Nothing for an unknown kind or a size below 1.
void particlesDrawTexture(int kind, int size, uint8_t* pixels);

} // namespace PyroParticles
