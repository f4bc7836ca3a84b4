// Sound keys: sound nodes start the sound of each key the animation time passes.
#include "core/anim/N_Animation.h"

#include "core/anim/N_Key.h"
#include "engine/sound/sndApi.h"

namespace {

constexpr int kAnmSoundKind = 0; // sound effects

} // namespace

void N_Animation::UpdateSounds(float from, float to)
{
    if (m_kind == 1)
        for (const N_Key* key : m_channels[9]) {
            // The start is excluded and the end included, so calls that follow on from each other
            // start a key once: a key at 2 plays for 1 to 2, not for 2 to 3.
            if (!(from < key->m_time && key->m_time <= to))
                continue;
            if (sSound* sound = sndGetSound(key->m_text, kAnmSoundKind)) {
                sndStart(sound, -1);
                m_sounds.PushBack(sound);
            }
        }
    // Gives back sounds that have ended. The index stays put after a removal because the next
    // sound moves into that slot.
    for (int i = 0; i < m_sounds.Count();) {
        if (sndIsPlaying(m_sounds[i])) {
            ++i;
            continue;
        }
        sndRelease(m_sounds[i]);
        m_sounds.RemoveAt(i);
    }
    for (N_Animation* child : m_children)
        child->UpdateSounds(from, to);
}

// Stops each sound before releasing it, then empties the list so that none is released twice.
void N_Animation::StopSounds(int recursive)
{
    for (sSound* sound : m_sounds) {
        sndStop(sound);
        sndRelease(sound);
    }
    m_sounds.Clear();
    if (!recursive)
        return;
    for (N_Animation* copy : m_copies)
        copy->StopSounds(recursive);
    for (N_Animation* child : m_children)
        child->StopSounds(recursive);
}
