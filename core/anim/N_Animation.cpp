// Node life cycle and the tree operations.
#include "core/anim/N_Animation.h"

#include "core/anim/C_MaskDesc.h"
#include "core/anim/N_Key.h"
#include "core/anim/PlayTrack.h"
#include "core/anim/anmText.h"
#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"

#include <cstring>

namespace {

constexpr int kAnmArrayCapacity = 5;

// Emptying the array after the deletes keeps a second Clear from deleting the same items again.
template <class T>
void anmDeleteAll(gArray<T*>& items)
{
    for (T* item : items)
        delete item;
    items.Clear();
}

} // namespace

N_Animation::N_Animation(int sortTracks) : m_sortTracks(sortTracks)
{
    SetDefaults();
}

N_Animation::N_Animation(const char* name, int sortTracks) : m_sortTracks(sortTracks)
{
    SetDefaults();
    strAssign(&m_name, name);
}

N_Animation::~N_Animation()
{
    // Must come before the Free calls, since it reaches the owned objects through these arrays.
    // The text layout is not part of Clear and is deleted here.
    Clear();
    delete m_textLayout;
    m_sounds.Free();
    m_tracks.Free();
    for (gArray<N_Key*>& channel : m_channels)
        channel.Free();
    m_children.Free();
    m_copies.Free();
}

// Leaves m_quad null and does not itself reset flags, sizes or the current track; SetDefaults
// restores those and allocates a new quad.
void N_Animation::Clear()
{
    // Not recursive, because the children and copies are deleted below and each destructor runs
    // its own Clear.
    ReleaseResources(0);
    delete m_symbol;
    m_symbol = nullptr;
    anmDeleteAll(m_tracks);
    for (gArray<N_Key*>& channel : m_channels)
        anmDeleteAll(channel);
    anmDeleteAll(m_children);
    anmDeleteAll(m_copies);
    strFree(&m_name);
    strFree(&m_textKey);
    strFree(&m_fontFile);
    strFree(&m_spriteFile);
    strFree(&m_folder);
    memFree(m_ownText);
    m_ownText = nullptr;
    memFree(m_quad);
    m_quad = nullptr;
    m_world.SetIdentity();
    m_inverse.SetIdentity();
    m_textIndex = -1;
    m_parent = nullptr;
}

// Frees no owned object but the quad: names, keys, children and copies stay, so a node in use
// needs Clear first to become empty.
void N_Animation::SetDefaults()
{
    m_world.SetIdentity();
    m_inverse.SetIdentity();
    m_sounds.Reserve(kAnmArrayCapacity);
    m_textIndex = -1;
    m_frameValue = 0.0f;
    m_tracks.Reserve(kAnmArrayCapacity);
    m_currentTrack = -1;
    // With 13, the corner channels 14 to 21 do not count towards CalcDuration.
    m_durationChannels = 13;
    for (gArray<N_Key*>& channel : m_channels)
        channel.Reserve(kAnmArrayCapacity);
    m_copyNameCounter = 0;
    m_frameCount = 1;
    m_textAlignX = m_textAlignY = 0;
    m_normalBlend = 1;
    m_visible = 1;
    m_clipChildren = m_loop = m_texelInset = m_hasSymbol = 0;
    m_kind = 0;
    m_copyCount = 0;
    m_instantiated = 0;
    m_loopPeriod = 0.0f;
    m_absoluteScaleX = m_absoluteScaleY = 0;
    m_multiLine = 1;
    m_textShape = 1.0f;
    m_scaledLineHeight = 1;
    memFree(m_quad);
    m_quad = static_cast<float*>(memAlloc(8 * sizeof(float)));
    std::memset(m_quad, 0, 8 * sizeof(float));
    m_pivot[0] = m_pivot[1] = 0.0f;
    m_position[0] = m_position[1] = 0.0f;
    m_inheritedPosition[0] = m_inheritedPosition[1] = 0.0f;
    m_inheritedRotation = m_rotation = m_spriteTime = 0.0f;
    m_inheritedScaleX = m_inheritedScaleY = m_inheritedOpacity = 1.0f;
    m_opacityHandedOn = m_opacity = 1.0f;
    m_colour = 0;
    m_width = m_height = m_scaleY = m_scaleX = 0.0f;
    m_lastTime = -1.0f;
    m_textStart = m_charDelay = 0.0f;
    m_children.Reserve(kAnmArrayCapacity);
    m_copies.Reserve(kAnmArrayCapacity);
}

N_Animation* N_Animation::FindNode(const char* name)
{
    if (!name || !*name)
        return nullptr;
    // Direct children are tried before any subtree, so a direct child wins over a deeper node of
    // the same name under an earlier sibling. Children without a name are passed over here but
    // still searched below.
    for (N_Animation* child : m_children)
        if (child->m_name && *child->m_name && std::strcmp(child->m_name, name) == 0)
            return child;
    for (N_Animation* child : m_children)
        if (N_Animation* found = child->FindNode(name))
            return found;
    return nullptr;
}

void N_Animation::SetFlagTree(int flag)
{
    // Just the low byte is kept: 1 shows the node, while 256 would store 0 and hide it.
    m_visible = static_cast<uint8_t>(flag);
    for (N_Animation* child : m_children)
        child->SetFlagTree(flag);
}

// Under a hidden ancestor the node still does not draw, as that ancestor's flag is left alone.
void N_Animation::Show()
{
    m_visible = 1;
}

gArray<N_Key*>* N_Animation::GetChannel(int number)
{
    if (number < 1 || number > kAnmChannelCount)
        return nullptr;
    // Points at the node's own array, so changes to it alter the channel directly, and it must not
    // outlive the node.
    return &m_channels[number - 1];
}
