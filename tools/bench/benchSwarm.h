// The particle file of the particle benchmarks: one emitter whose single burst makes long-lived,
// moving, turning particles.
#pragma once

#include "particles/particleFormat.h"

#include <cstdint>
#include <vector>

// The encoded file of one "Swarm" emitter bursting count particles over a circle of the width.
inline std::vector<uint8_t> benchSwarmFile(int count, int shapeWidth)
{
    using namespace PyroParticles;
    sEmitterDesc e;
    e.name = "Swarm";
    e.shape = SHAPE_CIRCLE;
    e.shapeWidth = shapeWidth;
    e.texture = TEXTURE_SOFT_DISC;
    e.bursts = {{0, uint32_t(count)}};
    e.lifeMin = e.lifeMax = 600;
    e.speedMin = 10;
    e.speedMax = 60;
    e.spread = 360;
    e.gravityY = 5;
    e.drag = 0.1f;
    e.spinMin = -90;
    e.spinMax = 90;
    e.sizeStart = 8;
    e.sizeEnd = 12;
    e.colors = {{0, 0xFFFFFFFFu}, {1, 0x00FF8000u}};
    e.cap = count;
    sParticleFileData data;
    data.emitters = {e};
    std::vector<uint8_t> bytes;
    particlesWriteFile(data, bytes, nullptr);
    return bytes;
}
