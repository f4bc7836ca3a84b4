// Encoders of ".anm2" node animations and ".apl" play lists.
#include "tools/demodata/anm2Writer.h"

#include <cstring>

// Turns a node tree into the bytes of an ".anm2" stream and a track list into those of an ".apl"
// stream, by appending to one growing string. Integers, float bits, text lengths, record headers
// and counts all pass through the integer writer, so its low-byte-first order holds whatever the
// machine's own. anm2EncodeNode starts a recursive walk in which the order of the append calls is
// the file layout.
void anm2PutInt(std::string& out, int32_t value)
{
    // Shifting an unsigned copy keeps negative values well defined: -1 gives four FF bytes, and
    // 999 (0x3E7) gives E7 03 00 00.
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void anm2PutFloat(std::string& out, float value)
{
    uint32_t bits;
    // Copies the bit pattern instead of converting the number, so 1.0 becomes 0x3F800000 and lands
    // as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof(bits));
    anm2PutInt(out, static_cast<int32_t>(bits));
}

void anm2PutByte(std::string& out, uint8_t value)
{
    out.push_back(static_cast<char>(value));
}

void anm2PutText(std::string& out, const std::string& text)
{
    anm2PutInt(out, static_cast<int32_t>(text.size()));
    out += text;
}

void anm2IntRecord(std::string& out, int tag, int32_t value)
{
    anm2PutInt(out, tag);
    anm2PutInt(out, 4);
    anm2PutInt(out, value);
}

void anm2FloatRecord(std::string& out, int tag, float value)
{
    anm2PutInt(out, tag);
    anm2PutInt(out, 4);
    anm2PutFloat(out, value);
}

void anm2ByteRecord(std::string& out, int tag, uint8_t value)
{
    anm2PutInt(out, tag);
    anm2PutInt(out, 1);
    anm2PutByte(out, value);
}

// The text's own length prefix doubles as the record's length field, so no second length is
// written.
void anm2TextRecord(std::string& out, int tag, const std::string& text)
{
    anm2PutInt(out, tag);
    anm2PutText(out, text);
}

void anm2PutKey(std::string& out, const sAnm2Key& key)
{
    anm2PutFloat(out, key.time);
    anm2PutFloat(out, key.value);
    anm2PutFloat(out, key.random);
    for (uint8_t c : key.colour)
        anm2PutByte(out, c);
    // Pads the three colour bytes to four; a key without text then takes 40 bytes.
    anm2PutByte(out, 0);
    anm2PutInt(out, key.mode);
    anm2PutFloat(out, key.endSlope);
    anm2PutFloat(out, key.endTangent);
    anm2PutFloat(out, key.startSlope);
    anm2PutFloat(out, key.startTangent);
    anm2PutText(out, key.text);
}

void anm2PutChannel(std::string& out, const std::vector<sAnm2Key>& keys)
{
    anm2PutInt(out, 0);
    anm2PutInt(out, static_cast<int32_t>(keys.size()));
    for (const sAnm2Key& key : keys)
        anm2PutKey(out, key);
}

void anm2PutEnd(std::string& out, int channelCount, const std::vector<std::vector<sAnm2Key>>& channels,
                int childCount)
{
    anm2PutInt(out, 999);
    anm2PutInt(out, 0);
    anm2PutInt(out, channelCount);
    static const std::vector<sAnm2Key> kNoKeys;
    // A channel without an entry still gets an empty block, because blocks carry no channel number
    // and are told apart by position alone.
    for (int c = 0; c < channelCount && c < kAnm2Channels; ++c)
        anm2PutChannel(out, c < static_cast<int>(channels.size()) ? channels[c] : kNoKeys);
    anm2PutInt(out, childCount);
}

namespace {

void anm2AppendNode(std::string& out, const sAnm2Node& node)
{
    if (!node.name.empty())
        anm2TextRecord(out, 10, node.name);
    if (node.frames != 1)
        anm2IntRecord(out, 2, node.frames);
    if (node.kind != 0)
        anm2IntRecord(out, 5, node.kind);
    if (node.additive)
        anm2ByteRecord(out, 8, 0);
    if (node.hidden)
        anm2ByteRecord(out, 9, 1);
    if (node.loop) {
        anm2ByteRecord(out, 18, 1);
        anm2FloatRecord(out, 7, node.loopPeriod);
    }
    if (!node.textKey.empty())
        anm2TextRecord(out, 11, node.textKey);
    if (!node.font.empty())
        anm2TextRecord(out, 13, node.font);
    if (node.alignX != 0)
        anm2IntRecord(out, 3, node.alignX);
    if (node.alignY != 0)
        anm2IntRecord(out, 4, node.alignY);
    if (node.multiLine != 1)
        anm2IntRecord(out, 15, node.multiLine);
    if (node.textStart != 0.0f)
        anm2FloatRecord(out, 21, node.textStart);
    if (node.charDelay != 0.0f)
        anm2FloatRecord(out, 22, node.charDelay);
    if (node.copies != 0)
        anm2IntRecord(out, 6, node.copies);
    if (node.clip)
        anm2ByteRecord(out, 14, 1);
    if (node.texelInset)
        anm2ByteRecord(out, 19, 1);
    if (!node.sprite.empty()) // after the frame count, which the sprite load uses
        anm2TextRecord(out, 12, node.sprite);
    if (!node.symbol.empty()) {
        // The symbol's whole subtree, its own end record included, goes before this node's end
        // record, while the children go after it.
        anm2ByteRecord(out, 20, 1);
        anm2AppendNode(out, node.symbol.front());
    }
    const std::vector<std::vector<sAnm2Key>> channels(std::begin(node.keys), std::end(node.keys));
    // The child count closes the end record, so the children must follow at once, each with its
    // own subtree.
    anm2PutEnd(out, node.channelCount, channels, static_cast<int>(node.children.size()));
    for (const sAnm2Node& child : node.children)
        anm2AppendNode(out, child);
}

} // namespace

std::string anm2EncodeNode(const sAnm2Node& node)
{
    std::string out;
    anm2AppendNode(out, node);
    return out;
}

// Tracks have no tags, so an empty text still costs a zero length: one track named "idle" without
// other texts makes 4 + 8 + 4 + 4 + 8 = 28 bytes.
std::string aplEncode(const std::vector<sAplTrack>& tracks)
{
    std::string out;
    anm2PutInt(out, static_cast<int32_t>(tracks.size()));
    for (const sAplTrack& track : tracks) {
        anm2PutText(out, track.name);
        anm2PutText(out, track.second);
        anm2PutText(out, track.third);
        anm2PutFloat(out, track.start);
        anm2PutFloat(out, track.end);
    }
    return out;
}
