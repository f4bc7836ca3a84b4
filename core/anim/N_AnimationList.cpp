// A list of node-animation roots that owns them.
#include "core/anim/N_AnimationList.h"

#include "core/anim/N_Animation.h"

N_AnimationList::~N_AnimationList()
{
    Clear();
}

void N_AnimationList::Clear()
{
    for (N_Animation* root : m_roots) {
        if (!root)
            continue;
        root->ReleaseResources(1);
        delete root;
    }
    m_roots.Clear();
    m_second.Clear();
}
