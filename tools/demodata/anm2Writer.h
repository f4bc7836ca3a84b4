// Encoders of node animations (".anm2") and their play lists (".apl"), little-endian.
//
//   node   := record* end
//   record := int tag, int length, payload
//   end    := int 999, int 0, int C, C x block (channels 1..C), int K, K x node
//   block  := int 0, int N, N x key
//   key    := float time, float value, float random amplitude, byte r, g, b, 0, int mode,
//             float end time slope, float end value tangent, float start time slope,
//             float start value tangent, int text length, text bytes
//   play list := int count, count x (int length, name; int length, second text;
//                int length, third text; float start, float end)
//
// The record encoders are also the tests' way to build byte streams, damaged ones included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kAnm2Channels = 21;

struct sAnm2Key {
    float time = 0.0f;
    float value = 0.0f;
    float random = 0.0f;
    uint8_t colour[3] = {0, 0, 0}; // red, green, blue
    int mode = 0;                  // 0 linear, 1 hold, other: eased
    float endSlope = 1.0f, endTangent = 0.0f, startSlope = 1.0f, startTangent = 0.0f;
    std::string text;              // sound name of a channel-10 key
};

// A node as the maker writes it: records for the fields that differ from the reader's
// defaults, then the end record.
struct sAnm2Node {
    std::string name;         // tag 10 (none when empty)
    std::string sprite;       // tag 12 (none when empty)
    int frames = 1;           // tag 2 when not 1
    int kind = 0;             // tag 5 when not 0
    bool additive = false;    // tag 8 with 0
    bool hidden = false;      // tag 9
    bool loop = false;        // tag 18 with 1, and tag 7 with the period
    float loopPeriod = 0.0f;
    std::string textKey;      // tag 11 (none when empty)
    std::string font;         // tag 13 (none when empty)
    int alignX = 0, alignY = 0; // tags 3 and 4 when not 0
    int multiLine = 1;        // tag 15 when not 1
    float textStart = 0.0f;   // tag 21 when not 0
    float charDelay = 0.0f;   // tag 22 when not 0
    int copies = 0;           // tag 6 when not 0
    bool clip = false;        // tag 14 with 1
    bool texelInset = false;  // tag 19 with 1
    int channelCount = 13;    // C
    std::vector<sAnm2Key> keys[kAnm2Channels]; // channel n at index n - 1
    std::vector<sAnm2Node> children;
    std::vector<sAnm2Node> symbol; // none or one: tag 20 with 1, the node right after it
};

struct sAplTrack {
    std::string name, second, third; // empty: length 0
    float start = 0.0f, end = 0.0f;
};

// ---- Pieces (appended to out) ------------------------------------------------------------
void anm2PutInt(std::string& out, int32_t value);
void anm2PutFloat(std::string& out, float value);
void anm2PutByte(std::string& out, uint8_t value);
void anm2PutText(std::string& out, const std::string& text); // int length, bytes
void anm2IntRecord(std::string& out, int tag, int32_t value);  // tag, 4, int
void anm2FloatRecord(std::string& out, int tag, float value);  // tag, 4, float
void anm2ByteRecord(std::string& out, int tag, uint8_t value); // tag, 1, byte
void anm2TextRecord(std::string& out, int tag, const std::string& text); // tag, length, bytes
void anm2PutKey(std::string& out, const sAnm2Key& key);
void anm2PutChannel(std::string& out, const std::vector<sAnm2Key>& keys); // 0, N, keys
// int 999, int 0, int channelCount, the blocks of channels 1..min(channelCount, 21) from
// channels (missing ones empty), int childCount; the children follow.
void anm2PutEnd(std::string& out, int channelCount, const std::vector<std::vector<sAnm2Key>>& channels,
                int childCount);

// ---- Whole files -------------------------------------------------------------------------
std::string anm2EncodeNode(const sAnm2Node& node);
std::string aplEncode(const std::vector<sAplTrack>& tracks);
