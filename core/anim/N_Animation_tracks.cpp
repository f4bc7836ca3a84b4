// Play lists: the tracks read beside a root's file, their order and selection; the duration.
#include "core/anim/N_Animation.h"

#include "core/anim/N_Key.h"
#include "core/anim/PlayTrack.h"
#include "core/anim/anmPaths.h"
#include "core/anim/anmStream.h"
#include "engine/base/strText.h"

#include <cstring>

// Adds the tracks of the play list to whatever m_tracks already holds; nothing is cleared here.
// The list is optional: without one the method returns and the tracks stay as they were.
void N_Animation::ReadPlayList(const char* path)
{
    char* listPath = anmPlayListPath(path);
    cAnmStream list;
    // The path text can be freed straight after this line, since Open has by then read the whole
    // file and keeps no pointer to the name.
    const bool opened = listPath && list.Open(listPath);
    strFree(&listPath);
    if (!opened)
        return;
    const int count = anmReadInt(&list);
    // The count comes from the file, so the bytes left bound it as well. With 50 bytes left and a
    // count of 1000, two tracks of the 20-byte minimum are read and the third check, with 10 bytes
    // left, ends the loop.
    for (int i = 0; i < count && list.Holds(kAnmMinTrackBytes); ++i) {
        PlayTrack* track = new PlayTrack();
        track->Read(&list);
        // The minimum size does not cover the texts, so a long name can still run out of data
        // halfway through a track.
        if (list.IsEnded()) { // cut by the end of the data
            delete track;
            break;
        }
        m_tracks.PushBack(track);
    }
    if (m_sortTracks)
        SortTracks();
}

// A selection sort that moves the pointer with the smallest start over to a second list until none
// remain. For starts of 0 and above, the strict comparison keeps tracks with equal starts in file
// order. m_currentTrack is an index and is not remapped, so select a track after sorting.
void N_Animation::SortTracks()
{
    gArray<PlayTrack*> sorted;
    sorted.Reserve(m_tracks.Count());
    while (m_tracks.Count() > 0) {
        // A negative value stands for "nothing chosen yet", which makes the first track of each
        // pass the first candidate.
        float minimum = -1.0f;
        int chosen = 0;
        for (int i = 0; i < m_tracks.Count(); ++i)
            if (minimum < 0.0f || minimum > m_tracks[i]->m_start) {
                minimum = m_tracks[i]->m_start;
                chosen = i;
            }
        sorted.PushBack(m_tracks[chosen]);
        m_tracks.RemoveAt(chosen);
    }
    m_tracks.Assign(sorted);
}

int N_Animation::SelectTrack(const char* name, int)
{
    // Cleared before the search, so a null or unknown name leaves no track selected. With
    // duplicate names the first one wins.
    m_currentTrack = -1;
    if (!name)
        return -1;
    for (int i = 0; i < m_tracks.Count(); ++i)
        if (m_tracks[i]->m_name && std::strcmp(m_tracks[i]->m_name, name) == 0) {
            m_currentTrack = i;
            break;
        }
    return m_currentTrack;
}

int N_Animation::SetTrackIndex(int index)
{
    // An index out of range drops the current selection instead of keeping it.
    m_currentTrack = IsTrackIndexValid(index) ? index : -1;
    return m_currentTrack;
}

bool N_Animation::IsTrackIndexValid(int index) const
{
    return index >= 0 && index < m_tracks.Count();
}

uint8_t N_Animation::HasTrack(const char* name)
{
    if (!name)
        return 0;
    for (const PlayTrack* track : m_tracks)
        if (track->m_name && std::strcmp(track->m_name, name) == 0)
            return 1;
    return 0;
}

float N_Animation::GetTrackStart()
{
    if (m_currentTrack < 0 || m_currentTrack >= m_tracks.Count())
        return 0.0f;
    return m_tracks[m_currentTrack]->m_start;
}

float N_Animation::GetTrackEnd()
{
    // Without a selected track the range is the whole animation, from 0 in GetTrackStart to the
    // duration here. This path also rewrites m_loopPeriod, through CalcDuration.
    if (m_currentTrack < 0 || m_currentTrack >= m_tracks.Count())
        return CalcDuration();
    return m_tracks[m_currentTrack]->m_end;
}

// Takes the latest last-key time among the node's own channels and, recursively, its children.
// Channels ending at 2 and 3.5 with a child ending at 5 give 5. Each node visited stores the
// result for its own subtree in m_loopPeriod.
float N_Animation::CalcDuration()
{
    float duration = 0.0f;
    const int channels = m_durationChannels < kAnmChannelCount ? m_durationChannels
                                                                : kAnmChannelCount;
    for (int c = 0; c < channels; ++c) {
        const gArray<N_Key*>& keys = m_channels[c];
        // Looking at the last key is enough because times ascend within a channel.
        if (keys.Count() > 0 && keys[keys.Count() - 1]->m_time > duration)
            duration = keys[keys.Count() - 1]->m_time;
    }
    for (N_Animation* child : m_children) {
        const float d = child->CalcDuration();
        if (d > duration)
            duration = d;
    }
    m_loopPeriod = duration;
    return duration;
}
