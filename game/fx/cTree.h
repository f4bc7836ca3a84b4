// Map::cTree (type simple, sub-type tree): a decorative tree, trunk and leaves drawn into one
// quad whose top edge sways along a sine, tinted between a live and a dead colour with a small
// seeded variation of colour and size. Under the fog of war it stands dead and still; revealed,
// it comes alive (or, with DeleteOutsideFog, fades out in 200 ms and leaves). Animation slot 0
// holds the leaves, slot 1 the trunk. Game-loop thread only.
#pragma once

#include "core/util/cTimedValue.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kTreeFadeOutMs = 200;

// A colour as four bytes in memory order.
struct sTreeColour {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    uint8_t a = 0;
};

// The trees' own generator: seeded, then each output is (x >> 16) & 0x7fff after
// x = x * 214013 + 2531011.
class cTreeRandom {
public:
    explicit cTreeRandom(int32_t seed) : m_state(static_cast<uint32_t>(seed)) {}
    int32_t Next();

private:
    uint32_t m_state;
};

class cTree : public cObject {
public:
    cTree(); // not clickable

    // The base keys, the colour, seed, sway and fog keys (0 when missing); then the set-up
    // after loading: last frames shown, the tint animation, the offsets and the sway.
    bool LoadFromIni(const char* file, const char* section) override;
    // The base step, the trunk's animation, the sway by round(dt x scale) ms.
    bool UpdateAnimation(int dt) override;
    // The fade-out's end removes the tree; then the base's timers. The removed flag.
    bool Update(int dt) override;
    // The fog's changes, then trunk and leaves into the swaying quad.
    void Draw(const sDrawContext* context) override;
    // Scale 0 becomes 1; a tree under the fog stands still on its first (dead) frames.
    void OnLevelLoaded() override;

    // The set-up after loading (see LoadFromIni).
    void SetupAfterLoad();
    // The colours of this moment (live to dead by the tint animation, the offsets, the fade).
    void ComputeColours(sTreeColour& leaves, sTreeColour& trunk) const;

    sTreeColour leavesLive;
    sTreeColour trunkLive;
    sTreeColour leavesDead;
    sTreeColour trunkDead;
    int32_t colourOffsets[3] = {0, 0, 0}; // R, G, B
    int32_t randomSeed = 0;
    int32_t randomMax = 10;
    int32_t tintSlot = 0; // the slot whose animation leads the tint: 0 or 1
    int32_t scaleRandomSeed = 0;
    float scaleRandomMax = 0.0f;
    float sizeOffset = 0.0f;
    bool underFog = false;
    Core::cTimedValue sway; // the sine phase
    int32_t swayPeriod = 0; // ms of one sway (`period`)
    float ampl = 0.0f;
    float phase = 0.0f;
    float scale = 1.0f;
    bool deleteOutsideFog = false;
    Core::cTimer fadeOutTimer;

private:
    // Slots 0 and 1 played backwards (dying) or forwards (coming alive) from their start.
    void PlayBothFrom0(bool backwards);
};

} // namespace Map
