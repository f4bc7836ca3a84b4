/*
 * Fills a key from an animation stream in the fixed field order of the format, and duplicates
 * keys. The key owns its text, so the text is freed before a new read and on destruction, and a
 * clone gets its own copy. A stream that runs out leaves zeros in the remaining fields, and the
 * caller learns of it from IsEnded.
 */
#include "core/anim/N_Key.h"

#include "core/anim/anmStream.h"
#include "engine/base/strText.h"

N_Key::~N_Key()
{
    strFree(&m_text);
}

void N_Key::Read(cAnmStream* file)
{
    strFree(&m_text);
    // The data has no field for m_baseValue, so it is still 0 after a read.
    m_value = m_baseValue = m_randomAmplitude = m_time = 0.0f;
    m_colour[0] = m_colour[1] = m_colour[2] = m_colour[3] = 0;
    m_easing = C_FilterDesc();

    m_time = anmReadFloat(file);
    m_value = anmReadFloat(file);
    m_randomAmplitude = anmReadFloat(file);
    m_colour[0] = static_cast<uint8_t>(anmReadByte(file));
    m_colour[1] = static_cast<uint8_t>(anmReadByte(file));
    m_colour[2] = static_cast<uint8_t>(anmReadByte(file));
    // The byte has to be consumed, or the easing mode and everything after it would be read one
    // byte too early.
    anmReadByte(file); // not used
    m_easing.m_mode = anmReadInt(file);
    m_easing.m_endTimeSlope = anmReadFloat(file);
    m_easing.m_endValueTangent = anmReadFloat(file);
    m_easing.m_startTimeSlope = anmReadFloat(file);
    m_easing.m_startValueTangent = anmReadFloat(file);
    m_text = anmReadString(file, anmReadInt(file));
}

N_Key* N_Key::Clone() const
{
    N_Key* key = new N_Key();
    key->m_value = m_value;
    key->m_baseValue = m_baseValue;
    key->m_randomAmplitude = m_randomAmplitude;
    key->m_time = m_time;
    strAssign(&key->m_text, m_text);
    for (int i = 0; i < 4; ++i)
        key->m_colour[i] = m_colour[i];
    key->m_easing = m_easing;
    return key;
}
