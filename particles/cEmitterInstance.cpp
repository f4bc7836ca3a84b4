// Emitter instances: emission, motion and the queries of the effects layer.
#include "particles/cEmitterInstance.h"

#include "particles/cParticleFile.h"

#include <cmath>

namespace PyroParticles {

namespace {

// Runs the particles of one emitter: Simulate turns the emission since the last call into Birth
// calls, Advance ages and moves the live particles, and the queries tell whether any are left or
// still to come. They share the particle vector, m_lastTime and m_fresh. A newborn already has its
// motion up to the time given to Simulate, so advancing it over that same stretch again would
// count it twice.
constexpr float kDegrees = 0.017453292f;      // radians per degree
// Limits the rate loop of one Simulate call. Births that are already dead add nothing to
// m_particles, so the particle cap alone would not end the loop after a large jump in time.
constexpr int kMaxBirthsPerCall = 4 * kMaxParticles;

// dt seconds of motion: gravity, drag, then the move and the turn.
void moveParticle(sParticle& p, const sEmitterDesc& e, float dt)
{
    p.vx += e.gravityX * dt;
    p.vy += e.gravityY * dt;
    if (e.drag > 0) {
        // Held at 0 so that strong drag stops a particle instead of turning it round: drag 4 over
        // 0.5 seconds would give -1.
        const float keep = std::fmax(0.0f, 1.0f - e.drag * dt);
        p.vx *= keep;
        p.vy *= keep;
    }
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.angle += p.spin * dt;
    if (p.angle > 360.0f || p.angle < -360.0f)
        p.angle = std::fmod(p.angle, 360.0f);
}

} // namespace

// Keeps a pointer into the file's emitter data, so the file must outlive the instance; the file's
// instance count sees to that. The index must be valid.
cEmitterInstance::cEmitterInstance(cParticleFile* file, int emitter)
    : m_file(file), m_desc(&file->Emitter(emitter)), m_emitter(emitter)
{
    m_particles.reserve(m_desc->cap);
    m_random.Seed(file->Seed(), emitter);
}

cEmitterInstance::~cEmitterInstance() = default;

void cEmitterInstance::Destroy(int)
{
    // Copied first because members are gone after the delete. InstanceGone comes last, as it may
    // delete the file too.
    cParticleFile* file = m_file;
    delete this;
    file->InstanceGone();
}

void cEmitterInstance::Restart()
{
    // The shift set by Place is kept.
    m_particles.clear();
    m_lastTime = 0;
    m_fresh = true;
    m_emit = true;
    m_random.Seed(m_file->Seed(), m_emitter);
}

void cEmitterInstance::Place(float x, float y, float)
{
    if (std::isfinite(x) && std::isfinite(y)) {
        m_placeX = x;
        m_placeY = y;
    }
}

void cEmitterInstance::Birth(float x, float y, float age)
{
    const sEmitterDesc& e = *m_desc;
    // Every birth draws the same numbers in the same order, whether the particle lives or not.
    const float life = m_random.Range(e.lifeMin, e.lifeMax);
    const float speed = m_random.Range(e.speedMin, e.speedMax);
    // spread is the full width of the cone: direction 90 and spread 20 give headings from 80 to
    // 100 degrees.
    const float heading = (e.direction + m_random.Range(-0.5f, 0.5f) * e.spread) * kDegrees;
    const float u = m_random.Range(0.0f, 1.0f), v = m_random.Range(0.0f, 1.0f);
    const float scale = 1.0f - e.sizeVariance * m_random.Range(0.0f, 1.0f);
    const float angle = m_random.Range(e.angleMin, e.angleMax);
    const float spin = m_random.Range(e.spinMin, e.spinMax);
    if (age >= life || m_particles.size() >= e.cap)
        return;
    float ox = 0, oy = 0;
    switch (e.shape) {
    case SHAPE_LINE:
        ox = (u - 0.5f) * e.shapeWidth;
        break;
    case SHAPE_RECTANGLE:
        ox = (u - 0.5f) * e.shapeWidth;
        oy = (v - 0.5f) * e.shapeHeight;
        break;
    case SHAPE_CIRCLE: {
        // The square root spreads births evenly over the disc, where a plain u would crowd them at
        // the centre. shapeWidth is the radius here: u = 0.25 gives half of it.
        const float r = e.shapeWidth * std::sqrt(u), a = v * 6.2831855f;
        ox = r * std::cos(a);
        oy = r * std::sin(a);
        break;
    }
    default:
        break;
    }
    sParticle p{x + ox, y + oy, speed * std::cos(heading), speed * std::sin(heading),
                age > 0 ? age : 0.0f, life, scale, angle, spin};
    if (age > 0)
        moveParticle(p, e, age);
    m_particles.push_back(p);
}

void cEmitterInstance::Simulate(float time, float, float x, float y, float, bool emit)
{
    if (!std::isfinite(time) || !std::isfinite(x) || !std::isfinite(y))
        return;
    const sEmitterDesc& e = *m_desc;
    m_emit = emit;
    // Unlike Restart, this keeps the live particles and does not reseed the generator.
    if (!m_fresh && time < m_lastTime) {
        m_fresh = true; // back in time: the emission starts again
        m_lastTime = 0;
    }
    // The duration cuts off births but not ages: with duration 2 and time 2.3, a birth at 2 starts
    // at age 0.3.
    const float to = e.duration > 0 && time > e.duration ? e.duration : time;
    if (emit) {
        int births = 0;
        const size_t cap = e.cap;
        for (const sParticleBurst& b : e.bursts) {
            // Past the first call the range excludes m_lastTime and includes the end, so a burst
            // on the border of two calls fires once. Going from 0.5 to 1, a burst at 1 fires and
            // one at 0.5 already has.
            const bool due = (m_fresh ? b.time >= 0 : b.time > m_lastTime) && b.time <= to;
            for (uint32_t n = 0; due && n < b.count && m_particles.size() < cap; ++n, ++births)
                Birth(x, y, time - b.time);
        }
        if (e.rate > 0 && to > 0) {
            const double rate = e.rate;
            // Counts births by number k, so none is lost or doubled between calls. With rate 10,
            // from 0.25 to 0.5, first is 2 and last is 5: k = 3, 4 and 5 are born with ages of
            // about 0.2, 0.1 and 0.
            double first = std::floor(double(m_fresh ? 0.0f : std::fmax(m_lastTime, 0.0f)) * rate);
            // Births older than the longest life are gone already.
            first = std::fmax(first, std::floor((double(time) - e.lifeMax) * rate));
            const double last = std::floor(double(to) * rate);
            for (double k = first + 1; k <= last && m_particles.size() < cap &&
                                       births < kMaxBirthsPerCall;
                 ++k, ++births)
                Birth(x, y, static_cast<float>(double(time) - k / rate));
        }
    }
    // Moves on with emission off too, so births missed meanwhile are not made up later.
    if (m_fresh || time > m_lastTime)
        m_lastTime = time;
    m_fresh = false;
}

void cEmitterInstance::Advance(float, float step)
{
    // Written as a negation so that NaN is turned away as well.
    if (!(step > 0) || !std::isfinite(step))
        return;
    const sEmitterDesc& e = *m_desc;
    for (size_t i = 0; i < m_particles.size();) {
        sParticle& p = m_particles[i];
        p.age += step;
        if (p.age >= p.life) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. i stays put because the particle moved here has not been aged yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        moveParticle(p, e, step);
        ++i;
    }
}

bool cEmitterInstance::BirthsAhead() const
{
    const sEmitterDesc& e = *m_desc;
    // A duration of 0 or less means the rate never runs out.
    if (e.rate > 0 && (e.duration <= 0 || m_fresh || m_lastTime < e.duration))
        return true;
    for (const sParticleBurst& b : e.bursts)
        if (m_fresh || b.time > m_lastTime)
            return true;
    return false;
}

int cEmitterInstance::IsAlive()
{
    return !m_particles.empty() || (m_emit && BirthsAhead()) ? 1 : 0;
}

int cEmitterInstance::HasEnded()
{
    const sEmitterDesc& e = *m_desc;
    // An emitter without a duration never reports an end, even with no particles left.
    return e.duration > 0 && !m_fresh && m_lastTime >= e.duration && m_particles.empty() ? 1 : 0;
}

} // namespace PyroParticles
