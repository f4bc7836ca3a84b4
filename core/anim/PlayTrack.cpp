/*
 * Reads and copies a named time range whose three texts belong to the track. Each text is freed
 * before it is replaced, so a track can be read again, and clones share no memory with their
 * source.
 */
#include "core/anim/PlayTrack.h"

#include "core/anim/anmStream.h"
#include "engine/base/strText.h"

PlayTrack::~PlayTrack()
{
    strFree(&m_name);
    strFree(&m_thirdText);
    strFree(&m_secondText);
}

void PlayTrack::Read(cAnmStream* file)
{
    if (!file)
        return;
    strFree(&m_name);
    strFree(&m_thirdText);
    strFree(&m_secondText);
    // The inner call reads the length first and so leaves the stream at the first byte of the
    // text.
    m_name = anmReadString(file, anmReadInt(file));
    m_secondText = anmReadString(file, anmReadInt(file));
    m_thirdText = anmReadString(file, anmReadInt(file));
    m_start = anmReadFloat(file);
    m_end = anmReadFloat(file);
}

PlayTrack* PlayTrack::Clone() const
{
    PlayTrack* track = new PlayTrack();
    strAssign(&track->m_name, m_name);
    strAssign(&track->m_thirdText, m_thirdText);
    strAssign(&track->m_secondText, m_secondText);
    track->m_start = m_start;
    track->m_end = m_end;
    return track;
}

