// Nodes built in memory for the evaluation, drawing and copy tests: keys added channel by
// channel, drawn nodes with a rectangle, trees linked by hand.
#pragma once

#include "core/anim/N_Animation.h"
#include "core/anim/N_Key.h"

#include <gtest/gtest.h>

namespace anmtest {

constexpr float kPi = 3.14159265f;

// Appends a key to channel (1 to 21); mode 0 linear, 1 hold, else eased.
inline N_Key* AddKey(N_Animation& node, int channel, float time, float value, int mode = 0)
{
    N_Key* key = new N_Key();
    key->m_time = time;
    key->m_value = value;
    key->m_easing.m_mode = mode;
    node.GetChannel(channel)->PushBack(key);
    return key;
}

inline N_Key* AddColour(N_Animation& node, float time, uint8_t r, uint8_t g, uint8_t b,
                        int mode = 0)
{
    N_Key* key = AddKey(node, 9, time, 0.0f, mode);
    key->m_colour[0] = r;
    key->m_colour[1] = g;
    key->m_colour[2] = b;
    return key;
}

// A drawn node as the maker writes one: scales 1, opacity 1, white, a w x h rectangle at (x, y).
inline void MakeDrawn(N_Animation& node, float x, float y, float w, float h)
{
    AddKey(node, 1, 0.0f, x);
    AddKey(node, 2, 0.0f, y);
    AddKey(node, 3, 0.0f, w);
    AddKey(node, 4, 0.0f, h);
    AddKey(node, 5, 0.0f, 1.0f);
    AddKey(node, 13, 0.0f, 1.0f);
    AddKey(node, 8, 0.0f, 1.0f);
    AddColour(node, 0.0f, 255, 255, 255);
}

// Links child below parent (reader style: parent set, appended).
inline N_Animation* Adopt(N_Animation& parent, N_Animation* child)
{
    child->m_parent = &parent;
    parent.m_children.PushBack(child);
    return child;
}

// Deletes the keys of a channel.
inline void ClearChannel(N_Animation& node, int channel)
{
    for (N_Key* key : *node.GetChannel(channel))
        delete key;
    node.GetChannel(channel)->Clear();
}

// Sets the single key of a channel to value.
inline void SetValue(N_Animation& node, int channel, float value)
{
    gArray<N_Key*>& keys = *node.GetChannel(channel);
    ASSERT_EQ(keys.Count(), 1);
    keys[0]->m_value = value;
}

} // namespace anmtest
