// A list of node-animation roots that owns them: clearing it gives back every root's sprites,
// masks, fonts and sounds (copies and children included) and deletes the roots.
#pragma once

#include "engine/base/gArray.h"

class N_Animation;

class N_AnimationList {
public:
    N_AnimationList() = default;
    virtual ~N_AnimationList(); // Clear
    N_AnimationList(const N_AnimationList&) = delete;
    N_AnimationList& operator=(const N_AnimationList&) = delete;

    // Each root's resources released (recursive), then the roots deleted; the list is empty.
    void Clear();

    gArray<N_Animation*> m_roots;  // owned
    gArray<N_Animation*> m_second; // kept empty: nothing fills it
};
