// Deep copies of nodes, instantiation with random variation, and the reset.
#include "core/anim/N_Animation.h"

#include "core/anim/N_Key.h"
#include "core/anim/PlayTrack.h"
#include "engine/base/logMessage.h"
#include "engine/base/strText.h"

#include <cstdio>

namespace {

// Channels in the order in which keys are copied.
constexpr int kAnmCloneOrder[kAnmChannelCount] = {1,  2,  3,  4,  8,  6,  5,  13, 7,  10, 9,
                                                  11, 12, 14, 15, 16, 17, 18, 19, 20, 21};
// Channels that vary, in the order in which they draw numbers.
constexpr int kAnmVaryingChannels[] = {1, 2, 3, 4, 8, 7, 5, 13, 6, 11, 12};

// Nodes one Instantiate may create as copies; a damaged file asking for more gets fewer.
constexpr int kAnmCopyNodeBudget = 5000;

// Counts the node and everything below it through m_children; symbol nodes and existing copies are
// left out. A node with two leaf children gives 3, which is the price of one copy in
// InstantiateTree.
int anmSubtreeSize(const N_Animation* node)
{
    int size = 1;
    for (const N_Animation* child : node->m_children)
        size += anmSubtreeSize(child);
    return size;
}

// The generator's next draw, 0 to 32767; the state advances in unsigned 32-bit arithmetic.
int anmNextRandom(int* state)
{
    // The casts keep the wrap-around defined, since overflow in signed arithmetic would not be.
    const uint32_t next = static_cast<uint32_t>(*state) * 214013u + 2531011u;
    *state = static_cast<int>(next);
    // Bits 16 to 30 form the draw: a state of 0 advances to 2531011 and returns 38.
    return static_cast<int>((next >> 16) & 0x7FFF);
}

} // namespace

void anmRandomizeKeys(gArray<N_Key*>* keys, int* state)
{
    if (!keys || !state)
        return;
    for (N_Key* key : *keys) {
        const float a = key->m_randomAmplitude;
        // A key without amplitude consumes no number, so giving one an amplitude shifts the draws
        // of all keys after it.
        if (a == 0.0f)
            continue;
        // Kept for anmRestoreKeys. Varying the same key again before a restore would store the
        // varied value as the base.
        key->m_baseValue = key->m_value;
        const float r = static_cast<float>(anmNextRandom(state));
        // Maps the draw to the range from -a up to, but not including, +a. With value 10, a = 4
        // and a draw of 24576 the result is 10 + 6 - 4 = 12.
        key->m_value = key->m_value + r * 2.0f * a / 32768.0f - a;
    }
}

void anmRestoreKeys(gArray<N_Key*>* keys)
{
    if (!keys)
        return;
    for (N_Key* key : *keys)
        if (key->m_randomAmplitude != 0.0f)
            key->m_value = key->m_baseValue;
}

// Builds the copy field by field, then its symbol, resources, keys, children and tracks. The
// source is changed too, because its name counter advances; its own copies and its instantiated
// flag are not carried over.
N_Animation* N_Animation::Clone(int counterFloor, int dropCopyCount, int nameCopies)
{
    // Lifts the counter past the caller's numbers: a counter of 3 with a floor of 7 becomes 8, the
    // name is "Object8" and the counter ends at 9.
    if (m_copyNameCounter < counterFloor)
        m_copyNameCounter = counterFloor + 1;
    char numbered[32];
    std::snprintf(numbered, sizeof(numbered), "Object%d", m_copyNameCounter);
    ++m_copyNameCounter;
    N_Animation* copy = new N_Animation(nameCopies ? numbered : m_name, m_sortTracks);

    copy->m_textAlignX = m_textAlignX;
    copy->m_textAlignY = m_textAlignY;
    copy->m_normalBlend = m_normalBlend;
    copy->m_visible = m_visible;
    copy->m_kind = m_kind;
    copy->m_loop = m_loop;
    copy->m_loopPeriod = m_loopPeriod; // a looping copy needs its period
    copy->m_frameCount = m_frameCount;
    copy->m_hasSymbol = m_hasSymbol;
    copy->m_textStart = m_textStart;
    copy->m_charDelay = m_charDelay;
    copy->m_absoluteScaleX = m_absoluteScaleX;
    copy->m_absoluteScaleY = m_absoluteScaleY;
    copy->m_scaledLineHeight = m_scaledLineHeight;
    // Dropped for copies made by InstantiateTree, which visits those copies as well; a count
    // carried over would make them multiply again.
    if (!dropCopyCount)
        copy->m_copyCount = m_copyCount;

    if (m_symbol) {
        copy->m_symbol = m_symbol->Clone(counterFloor, 0, 0);
        copy->m_symbol->m_parent = copy;
    }
    // Needs the frame count set above, and comes before the keys are appended so that the image
    // size written by LoadOwnSprite does not land in the copied keys.
    copy->SetSprite(m_spriteFile, m_folder);
    copy->SetFont(m_fontFile, m_folder);
    strAssign(&copy->m_textKey, m_textKey);
    copy->m_textIndex = m_textIndex;

    for (int number : kAnmCloneOrder)
        for (const N_Key* key : m_channels[number - 1])
            copy->m_channels[number - 1].PushBack(key->Clone());

    for (N_Animation* child : m_children)
        copy->AddChild(child->Clone(m_copyNameCounter, dropCopyCount, nameCopies));

    for (const PlayTrack* track : m_tracks)
        copy->m_tracks.PushBack(track->Clone());
    return copy;
}

void N_Animation::AddChild(N_Animation* child)
{
    child->m_parent = this;
    m_children.PushBack(child);
    // Keeps the two counters apart. Parent 4 and child 9 make the parent 10; parent 10 and child 3
    // make the child 11.
    if (m_copyNameCounter < child->m_copyNameCounter)
        m_copyNameCounter = child->m_copyNameCounter + 1;
    else
        child->m_copyNameCounter = m_copyNameCounter + 1;
}

// One budget is shared by the whole tree, nested copies included. The caller's state advances in
// place, so the same starting state on the same tree repeats the same variation.
int* N_Animation::Instantiate(int* state)
{
    int budget = kAnmCopyNodeBudget;
    InstantiateTree(state, &budget);
    return state;
}

void N_Animation::InstantiateTree(int* state, int* budget)
{
    // A second pass would overwrite the base values with varied ones, so the node stays closed
    // until ResetInstances.
    if (!state || m_instantiated)
        return;
    for (N_Animation* copy : m_copies)
        delete copy;
    m_copies.Clear();
    if (m_copyCount > 0) {
        const int size = anmSubtreeSize(this);
        for (int i = 0; i < m_copyCount; ++i) {
            // The whole subtree must fit before a copy is made: at size 3, a budget of 5000 allows
            // 1666 copies and leaves 2.
            if (*budget < size) {
                logMessage(0, "anm2: %s asks for %d copies; %d made\n", m_name ? m_name : "a node",
                           m_copyCount, i);
                break;
            }
            *budget -= size;
            m_copies.PushBack(Clone(m_copyNameCounter, 1, 1));
        }
    }
    // The copies were cloned before this node's keys vary, so each starts from the base values and
    // draws its own. The order copies, node, children fixes which key receives which number.
    for (N_Animation* copy : m_copies)
        copy->InstantiateTree(state, budget);
    m_instantiated = 1;
    for (int number : kAnmVaryingChannels)
        anmRandomizeKeys(&m_channels[number - 1], state);
    for (N_Animation* child : m_children)
        child->InstantiateTree(state, budget);
}

void N_Animation::ResetInstances()
{
    // Must come before the copies are deleted, because their sounds are reached through m_copies.
    StopSounds(1);
    // Only an instantiated node holds drawn values; the base values of the others were never
    // set.
    if (m_instantiated)
        for (int number : kAnmVaryingChannels)
            anmRestoreKeys(&m_channels[number - 1]);
    m_instantiated = 0;
    for (N_Animation* copy : m_copies)
        delete copy;
    m_copies.Clear();
    for (N_Animation* child : m_children)
        child->ResetInstances();
}
