// The ".anm2" reader: records, the end record with channel blocks and children, symbols.
#include "core/anim/N_Animation.h"

#include "core/anim/N_Key.h"
#include "core/anim/anmStream.h"
#include "engine/base/strText.h"

#include <string>

namespace {

// Replaces *slot with text (taking it over); the old text is freed.
void anmTakeText(char** slot, char* text)
{
    strFree(slot);
    *slot = text;
}

} // namespace

// A root opens its own stream from path, while any other node goes on reading the caller's stream
// at its current position. Both start from a cleared node with default values.
void N_Animation::Load(const char* path, cAnmStream* file, int isRoot, const char* folder)
{
    // Copied before Clear, as the folder is, in case the text belongs to this node.
    const std::string pathCopy = path ? path : "";
    char* folderCopy = nullptr; // folder may be this node's own, freed by Clear
    strAssign(&folderCopy, folder);
    if (isRoot) {
        const cAnmReadingFile reading(pathCopy.c_str());
        // Tested before Clear, so a refused file leaves the node as it was. The folder copy has no
        // owner yet and must be freed here.
        if (!reading.Entered()) {
            strFree(&folderCopy);
            return;
        }
        Clear();
        SetDefaults();
        // The node takes over the copy, so it is not freed on this path.
        m_folder = folderCopy;
        strAssign(&m_name, pathCopy.c_str());
        cAnmStream stream;
        stream.Open(pathCopy.c_str());
        ReadPlayList(pathCopy.c_str());
        const cAnmReadingNode node(&stream);
        if (node.Entered())
            ReadNode(pathCopy.c_str(), &stream);
        return;
    }
    Clear();
    SetDefaults();
    m_folder = folderCopy;
    // Without a stream the node stays empty with its defaults and folder.
    if (!file)
        return;
    const cAnmReadingNode node(file);
    if (node.Entered())
        ReadNode(pathCopy.c_str(), file);
}

// Reads tag and length pairs until the end record, which closes this node. What follows in the
// stream belongs to the caller, so reading on would swallow a sibling.
void N_Animation::ReadNode(const char* path, cAnmStream* file)
{
    while (!file->IsEnded()) {
        const int tag = anmReadInt(file);
        const int length = anmReadInt(file);
        // Stops a header cut off by the end of the stream from being handled as a record.
        if (file->IsEnded())
            return;
        if (tag == kAnmEndTag) {
            ReadEndRecord(path, file);
            return;
        }
        ReadRecord(tag, length, path, file);
    }
}

// Known numeric tags read a value of fixed size and ignore length; strings and unknown tags depend
// on it. Every case must consume its payload, or the next tag is read from the wrong place.
void N_Animation::ReadRecord(int tag, int length, const char* path, cAnmStream* file)
{
    switch (tag) {
    case 0: break;
    case 1: m_copyNameCounter = anmReadInt(file); break;
    case 2: m_frameCount = anmReadInt(file); break;
    case 3: m_textAlignX = anmReadInt(file); break;
    case 4: m_textAlignY = anmReadInt(file); break;
    case 5: m_kind = anmReadInt(file); break;
    case 6: m_copyCount = anmReadInt(file); break;
    case 7: m_loopPeriod = anmReadFloat(file); break;
    case 8: m_normalBlend = static_cast<uint8_t>(anmReadByte(file)); break;
    case 9:
        // The value is read only to move past it; the presence of the record is what hides the
        // node.
        anmReadByte(file);
        m_visible = 0;
        break;
    case 10: anmTakeText(&m_name, anmReadString(file, length)); break;
    case 11:
        anmTakeText(&m_textKey, anmReadString(file, length));
        ResolveText();
        break;
    case 12:
        if (char* sprite = anmReadString(file, length)) {
            // SetSprite stores its own copy, so the string is freed afterwards. It loads at once,
            // with the folder and the frame count known so far, which makes the order of records
            // matter.
            SetSprite(sprite, nullptr);
            strFree(&sprite);
        }
        break;
    case 13:
        if (char* font = anmReadString(file, length)) {
            SetFont(font, nullptr);
            strFree(&font);
        }
        break;
    case 14: m_clipChildren = static_cast<uint8_t>(anmReadByte(file)); break;
    case 15: m_multiLine = anmReadInt(file); break;
    case 16: m_textShape = anmReadFloat(file); break;
    case 17: anmReadByte(file); break;
    case 18: m_loop = static_cast<uint8_t>(anmReadByte(file)); break;
    case 19: m_texelInset = static_cast<uint8_t>(anmReadByte(file)); break;
    case 20:
        m_hasSymbol = static_cast<uint8_t>(anmReadByte(file));
        if (m_hasSymbol && !file->IsEnded()) {
            // The symbol is a complete node lying inline after the flag byte. Deleting first keeps
            // a repeated record from leaking the earlier symbol.
            delete m_symbol;
            m_symbol = ReadChild("Symbol", path, file);
        }
        break;
    case 21: m_textStart = anmReadFloat(file); break;
    case 22: m_charDelay = anmReadFloat(file); break;
    case 23: m_absoluteScaleX = static_cast<uint8_t>(anmReadByte(file)); break;
    case 24: m_absoluteScaleY = static_cast<uint8_t>(anmReadByte(file)); break;
    case 25:
    case 26: anmReadByte(file); break;
    case 27: m_scaledLineHeight = static_cast<uint8_t>(anmReadByte(file)); break;
    // Stepping over an unknown record by its length keeps the reader on a record boundary.
    default: file->Skip(length); break;
    }
}

void N_Animation::ReadEndRecord(const char* path, cAnmStream* file)
{
    const int channels = anmReadInt(file);
    const int blocks = channels < kAnmChannelCount ? channels : kAnmChannelCount;
    bool scaleYRead = false;
    gArray<N_Key*> keys;
    // Holds ends the loop when the stream is too short for the number of blocks it announced.
    for (int c = 1; c <= blocks && file->Holds(kAnmMinBlockBytes); ++c) {
        anmReadKeys(file, keys);
        for (N_Key* key : keys)
            m_channels[c - 1].PushBack(key);
        // Only empties the list; the keys now belong to the channel.
        keys.Clear();
        scaleYRead = scaleYRead || c == 13;
    }
    // Applies when fewer than 13 blocks were read. The keys are cloned because the two channels
    // must not share them.
    if (!scaleYRead) // scale y follows scale x
        for (const N_Key* key : m_channels[4])
            m_channels[12].PushBack(key->Clone());

    const int children = anmReadInt(file);
    for (int i = 0; i < children && file->Holds(kAnmMinNodeBytes); ++i) {
        N_Animation* child = ReadChild(nullptr, path, file);
        if (!child)
            break;
        // Added directly and not through AddChild, so the name counters stay as read; ReadChild
        // has already set the parent.
        m_children.PushBack(child);
    }
}

N_Animation* N_Animation::ReadChild(const char* name, const char* path, cAnmStream* file)
{
    // Asked before the node is created, so a refusal costs nothing and the caller gets null.
    if (!cAnmReadingNode::MayEnter(file))
        return nullptr;
    N_Animation* node = name ? new N_Animation(name, 0) : new N_Animation(m_sortTracks);
    node->Load(path, file, 0, m_folder);
    // Set after Load, which resets the node; LoadOwnSprite restores the parent after Load for the
    // same reason.
    node->m_parent = this;
    return node;
}
