// Core::cAnimScript: life, loading and clearing.
#include "core/anim/cAnimScript.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/strHash.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"
#include "engine/sound/sndApi.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace Core {

// std::vector moves its elements on growth only when the move cannot throw or no copy exists;
// otherwise it would copy every part and its player.
static_assert(std::is_nothrow_move_constructible_v<sAnimScriptPart>,
              "growing the parts moves their references");

namespace {

// Room set aside up front, not a limit: both vectors grow past it.
constexpr int kScriptReserved = 10;

// An INI text copied out of the getter's rotating slots.
gFixedString<100> ScriptText(const char* path, const char* section, const char* key)
{
    return gFixedString<100>(iniGetString(path, section, key, ""));
}

// Key name + number ("sound3"; "7" for an empty name).
struct sScriptKey {
    char text[32];
    // Used as a temporary: text stays valid until the end of the full expression, which covers the
    // ScriptText call it is passed to.
    sScriptKey(const char* name, int n) { std::snprintf(text, sizeof(text), "%s%d", name, n); }
};

} // namespace

cAnimScript::cAnimScript()
{
    m_parts.reserve(kScriptReserved);
    m_states.reserve(kScriptReserved);
}

cAnimScript::~cAnimScript()
{
    Clear();
}

// Hands out a slot left by Clear before adding one. A reused slot still has its old values, so
// Load must set every field. The reference holds only until the next call, which may move the
// slots.
sAnimScriptPart& cAnimScript::NewPart()
{
    if (static_cast<size_t>(m_partCount) == m_parts.size())
        m_parts.emplace_back();
    return m_parts[static_cast<size_t>(m_partCount++)];
}

void cAnimScript::Load(const char* path, const char* section)
{
    if (!path || !*path || !section || !*section || !fileExists(path))
        return;
    file.Set(path);

    sAnimScriptState state;
    // SetState hashes its name the same way, so the section name is what selects this state.
    state.id = strHashSafe(section);
    state.period = iniGetInt(path, section, "period", 0);
    // A missing key and an explicit 0 both end up as 2000 ms.
    if (state.period == 0)
        state.period = 2000;
    // A repeating period: positive, far below the integer's end.
    state.period = LimitTime(state.period);
    state.isCycle = iniGetInt(path, section, "isCycle", 0);
    gPoint offset{};
    iniGetPoint(&offset, path, section, "x", "y");
    state.x = LimitCoord(offset.x);
    state.y = LimitCoord(offset.y);

    // Keys must run without a gap from 1: with "1", "2" and "4" present, only two parts are
    // loaded.
    for (int i = 1; i <= kMaxParts; ++i) {
        const gFixedString<100> partSection = ScriptText(path, section, sScriptKey("", i).text);
        if (partSection.Length() == 0)
            break;
        const char* ps = partSection.c_str();
        const gFixedString<100> anim = ScriptText(path, ps, "anim");
        sAnimScriptPart& part = NewPart();
        part.stateId = state.id;
        part.name = partSection;
        // A part whose animation is not found still takes its place, so the part numbers that
        // sounds refer to stay in step with the keys.
        if (const cAnimationPlayer* t = gAnimationManager.Get(anim.c_str()))
            part.player.Assign(*t);
        else
            part.player = cAnimationPlayer(); // a slot reused: its old reference is dropped
        gPoint at{};
        iniGetPoint(&at, path, ps, "x", "y");
        part.x = LimitCoord(at.x);
        part.y = LimitCoord(at.y);
        part.xs = iniGetFloat(path, ps, "xs", 0.0f);
        part.ys = iniGetFloat(path, ps, "ys", 0.0f);
        // Only both at 0 count as unset; a single 0 is kept, so xs 2 without ys gives a vertical
        // scale of 0.
        if (part.xs == 0.0f && part.ys == 0.0f)
            part.xs = part.ys = 1.0f;
        // Shares of the state's period.
        part.timeMin = std::clamp(iniGetFloat(path, ps, "timeMin", 0.0f), 0.0f, 1.0f);
        // Without a timeMax the window is empty and PartFrame never reports the part active.
        part.timeMax = std::clamp(iniGetFloat(path, ps, "timeMax", 0.0f), 0.0f, 1.0f);
        part.layer = iniGetInt(path, ps, "layer", 0);
        part.flags = iniGetInt(path, ps, "isCycle", 0) != 0 ? 1 : 0;
    }

    const gFixedString<100> sounds = ScriptText(path, section, "sounds");
    if (sounds.Length() != 0) {
        state.soundsSection = sounds;
        const char* ss = sounds.c_str();
        // Sounds count from 0, unlike parts, and also end at the first missing key.
        for (int j = 0; j < kMaxSounds; ++j) {
            const gFixedString<100> name = ScriptText(path, ss, sScriptKey("sound", j).text);
            if (name.Length() == 0)
                break;
            sAnimScriptSound entry{};
            entry.anim = iniGetInt(path, ss, sScriptKey("anim", j).text, 0);
            entry.frame = iniGetInt(path, ss, sScriptKey("frame", j).text, 0);
            entry.num = iniGetInt(path, ss, sScriptKey("num", j).text, 0);
            entry.count = 0;
            entry.armed = 1;
            entry.sound = sndGetSound(name.c_str(), SND_KIND_SOUND);
            state.sounds.PushBack(entry);
        }
    }
    // The stored copy carries the sound pointers on to Clear, which releases them. Growth here can
    // move the states, so a pointer from FindState or CurrentState must not be kept across a Load.
    m_states.push_back(state);
}

void cAnimScript::Clear()
{
    timer.Stop();
    // Only the count drops; loops over parts run to m_partCount, so the old slots are out of
    // reach.
    m_partCount = 0;
    for (sAnimScriptState& state : m_states) {
        for (int i = 0; i < state.sounds.Count(); ++i) {
            sSound* const sound = state.sounds.At(static_cast<unsigned>(i)).sound;
            if (sound) {
                sndStop(sound);
                sndRelease(sound);
            }
        }
    }
    // Must follow the loop, as the states hold the sound pointers. stateId is kept, but Draw shows
    // nothing while the timer is stopped.
    m_states.clear();
}

sAnimScriptState* cAnimScript::FindState(uint32_t id)
{
    // The first match wins: when a section is loaded twice, its earlier state is the one found.
    for (sAnimScriptState& state : m_states)
        if (state.id == id)
            return &state;
    return nullptr;
}

const sAnimScriptState* cAnimScript::CurrentState() const
{
    // The cast only reuses the lookup: FindState changes nothing and the result is const again.
    return const_cast<cAnimScript*>(this)->FindState(stateId);
}

} // namespace Core
