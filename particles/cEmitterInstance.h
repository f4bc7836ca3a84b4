// A running copy of one emitter: its live particles, where its emission stands, its own
// generator and its translation on the screen.
//
// Simulate births particles at the point given (the instance's own coordinates) for the part
// of the emission that falls between the last time given and this one: the rate's births at
// k / rate (k = 1, 2, ...) and each burst at its time, all before the emitter's duration when
// it has one. A time earlier than the last one starts the emission again from 0. A particle
// born inside the step starts already aged by the rest of it. Advance ages and moves the live
// particles by the step. Place shifts the drawing of every particle, live ones included.
#pragma once

#include "particles/particleApi.h"
#include "particles/particleFormat.h"
#include "particles/particleRandom.h"

#include <vector>

namespace PyroParticles {

class cParticleFile;

struct sParticle {
    float x, y;   // instance coordinates
    float vx, vy; // pixels per second
    float age, life;
    float scale; // size factor
    float angle, spin; // degrees, degrees per second
};

class cEmitterInstance final : public IEmitterInstance {
public:
    cEmitterInstance(cParticleFile* file, int emitter);
    cEmitterInstance(const cEmitterInstance&) = delete;
    cEmitterInstance& operator=(const cEmitterInstance&) = delete;

    void Restart() override; // no particles, emission from 0, the generator from its seed
    void Render() override;  // runs of at most kParticlesPerDraw particles
    void Simulate(float time, float step, float x, float y, float z, bool emit) override;
    void Advance(float time, float step) override;
    int IsAlive() override;
    void Place(float x, float y, float z) override;
    int HasEnded() override;
    void Destroy(int) override;

    int LiveCount() const { return static_cast<int>(m_particles.size()); }
    const sParticle* Particles() const { return m_particles.data(); }
    float PlaceX() const { return m_placeX; }
    float PlaceY() const { return m_placeY; }

private:
    ~cEmitterInstance();
    bool BirthsAhead() const;               // births would still come with emission on
    void Birth(float x, float y, float age); // one particle (dropped when full or dead)
    void WriteQuad(const sParticle& p, sParticleVertex* v) const;
    uint32_t ColorAt(float t) const;

    cParticleFile* m_file;
    const sEmitterDesc* m_desc;
    int m_emitter;
    std::vector<sParticle> m_particles;
    cParticleRandom m_random;
    float m_lastTime = 0; // emission counted up to here
    bool m_fresh = true;  // nothing counted yet: births at time 0 included
    bool m_emit = true;   // the last emit flag given
    float m_placeX = 0, m_placeY = 0;
};

} // namespace PyroParticles
