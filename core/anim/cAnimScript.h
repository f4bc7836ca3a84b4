// Core::cAnimScript: several frame animations composed into one timed scene read from an INI
// file. Each state is a section with a period, an offset, up to 50 part sections and an
// optional sounds section; each part names an animation, its offset, scale, draw layer and the
// window of the state's period in which it shows; sounds play when a part enters a frame.
// Owners load their states, pick one with SetState, update the script every step and draw it
// behind (negative layers) and in front of (layers 0..255) their own sprite.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "engine/graphics/sRenderState.h"

#include <cstdint>
#include <vector>

struct sSound;

namespace Core {

// A sound tied to a frame of one part of the state.
struct sAnimScriptSound {
    int32_t anim;  // number of the part within its state, from 0 in load order
    int32_t frame; // frame of that part
    int32_t count; // plays in the current run
    int32_t num;   // plays allowed per run; 0 never plays
    uint8_t armed;
    sSound* sound;
};

struct sAnimScriptState {
    uint32_t id = 0; // strHashSafe of the section name
    int32_t x = 0, y = 0;
    int32_t isCycle = 0;
    int32_t period = 0; // ms
    gSmallArray<sAnimScriptSound, 5> sounds;
    gFixedString<100> soundsSection;
};

struct sAnimScriptPart {
    uint32_t stateId = 0;
    cAnimationPlayer player;
    int32_t x = 0, y = 0;
    float xs = 1.0f, ys = 1.0f;
    int32_t layer = 0; // negative: behind the owner
    float timeMin = 0.0f, timeMax = 0.0f; // fractions of the state's period
    uint8_t flags = 0;                    // bit 0: isCycle (runs on its own period)
    gFixedString<100> name;               // the part's section

    bool IsCycle() const { return (flags & 1) != 0; }
};

class cAnimScript {
public:
    static constexpr int kMaxParts = 50;  // part keys 1..50 of a state
    static constexpr int kMaxSounds = 10; // sound0..sound9 of a sounds section

    cAnimScript();
    ~cAnimScript();
    cAnimScript(const cAnimScript&) = delete;
    cAnimScript& operator=(const cAnimScript&) = delete;

    // Adds the state of section with its parts and sounds; nothing for a null or empty path, a
    // missing file or an empty section name.
    void Load(const char* path, const char* section);
    // Selects the state name and restarts the timer: period (not 0) replaces the state's and
    // clears repeat, 0 takes the state's and sets repeat; keep-end is set; the sounds re-armed.
    void SetState(int32_t period, const char* name);
    // The timer from its beginning, the current state's sounds re-armed.
    void Restart();
    // Fades, serves the frame-tied sounds, advances the timer (an isCycle state restarts with
    // its sounds re-armed). Whether the timer fired.
    bool Update(int32_t dt);
    // The active parts of the current state with a layer in layerMin..layerMax, with a second,
    // overlay draw (state and colour given) of every part that is not additive.
    void Draw(const gPoint& position, int32_t layerMin, int32_t layerMax, bool overlay,
              const sRenderState& overlayState, uint32_t overlayColor) const;
    void DrawFront(const gPoint& position, bool overlay, const sRenderState& overlayState,
                   uint32_t overlayColor) const; // layers 0..255
    void DrawBack(const gPoint& position, bool overlay, const sRenderState& overlayState,
                  uint32_t overlayColor) const; // layers -255..-1
    // Stops the timer, no parts (their slots keep their references until reused), every sound
    // stopped and released, no states.
    void Clear();

    int PartCount() const { return m_partCount; }
    const sAnimScriptPart& PartAt(int index) const { return m_parts[static_cast<size_t>(index)]; }
    int StateCount() const { return static_cast<int>(m_states.size()); }
    const sAnimScriptState& StateAt(int index) const { return m_states[static_cast<size_t>(index)]; }
    // The state of the current id; null when there is none.
    const sAnimScriptState* CurrentState() const;

    float alpha = 1.0f; // opacity, also the volume of the sounds
    uint8_t fading = 0; // every Update lowers alpha by 0.01 down to 0
    int32_t panX = 0;   // screen x panning the sounds; SND_NO_PAN: no panning
    gFixedString<100> file;
    cTimer timer;       // script time; its period is the current state's
    uint32_t stateId = 0;

private:
    // Part slots stay constructed past the count: a cleared part keeps its reference until a
    // later Load reuses the slot or the script is destroyed.
    std::vector<sAnimScriptPart> m_parts;
    int m_partCount = 0;
    std::vector<sAnimScriptState> m_states;

public:
    float scale = 1.0f;   // applied to offsets and part scales when drawing
    uint8_t hidden = 0;   // nothing drawn, no sound played
    uint8_t soundsOn = 1; // 0: no sound played

private:
    sAnimScriptState* FindState(uint32_t id);
    sAnimScriptPart& NewPart();
    void RearmSounds();
    void ServeSounds();
    // Whether part is active at the current time; its frame when it is.
    bool PartFrame(const sAnimScriptPart& part, int32_t* frame) const;
};

} // namespace Core
