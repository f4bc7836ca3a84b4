// Map::cFlyingWitch: the witch who crosses the sky when a level is lost. The map makes her on
// the model's request from [FlyingWitch] of "data/flyingwitch/flyingwitch.ini" and adds her
// without an id. Her picture is a node animation (keys anim and animationDirectory) played back
// and forth over its track "normal" at (side offset + 512, 384); at each turn the animation's
// copies are made again from her own random state. Without anim she neither moves nor draws.
// Not clickable. Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>
#include <memory>

class N_Animation;

namespace Map {

constexpr const char* kFlyingWitchTrack = "normal";
constexpr int kFlyingWitchCentreX = 512; // drawn at the side offset plus this
constexpr int kFlyingWitchCentreY = 384;

class cFlyingWitch : public cObject {
public:
    static constexpr const char* kFile = "data/flyingwitch/flyingwitch.ini";
    static constexpr const char* kSection = "FlyingWitch";

    cFlyingWitch(); // the random state seeded from the engine clock; not clickable
    ~cFlyingWitch() override; // the animation and the random state

    // ---- Overrides ----------------------------------------------------------------------------
    // The object's keys, anim and animationDirectory (plain text, cut to 99 characters); the
    // animation read from anim (sprites named from animationDirectory) when anim is not empty.
    bool LoadFromIni(const char* file, const char* section) override;
    // The pass advances; at its end the track "normal" is made current, the copies made anew and
    // the direction reversed (forward: from the track's start to its end; backward: the other
    // way; without the track 0 and the animation's duration). Nothing without an animation.
    bool UpdateAnimation(int dt) override;
    void Draw(const sDrawContext* context) override; // unless hidden: at (offset + 512, 384)
    void OnLevelLoaded() override; // the object's; the first pass ends at the duration

    // ---- Data, in order -----------------------------------------------------------------------
    N_Animation* animation = nullptr; // owned
    std::unique_ptr<int> randomState;  // the copies' generator
    gFixedString<100> anim;
    gFixedString<100> animationDirectory;
    float time = 0.0f;   // seconds
    float target = 0.5f; // where the current pass ends, seconds
    float speed = 1.0f;  // +1 forward, -1 backward

private:
    void Turn();
};

} // namespace Map
