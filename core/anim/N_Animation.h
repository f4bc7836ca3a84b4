// Node animations: a tree of nodes read from a ".anm2" file, each a sprite, a text or a sound
// holder whose properties are driven by key channels over time (seconds).
//
// Owners create a root (N_Animation(0)), Load it from a file, find and show or hide named parts
// (FindNode, SetFlagTree), select play tracks and read a node's fields directly; deleting a
// root deletes its whole tree. A node owns its keys, tracks, texts, mask, symbol, children and
// copies, and holds counted references to its sprite, font and playing sounds.
//
// Channels, numbered as in the file: 1 x, 2 y, 3 width, 4 height, 5 scale x, 6 frame, 7 rotation
// (radians), 8 opacity, 9 colour (key colours), 10 sound (key texts), 11 pivot x, 12 pivot y,
// 13 scale y, 14-17 corner x offsets, 18-21 corner y offsets.
//
// The file: little-endian records {int tag, int length, payload}; tag 999 ends a node's
// properties with its channel blocks and children (anmStream.h bounds every read).
#pragma once

#include "core/anim/Matrix3f.h"
#include "engine/base/gArray.h"

#include <cstdint>

class C_MaskDesc;
class CBaseSprite;
class CGraphFont;
class N_Key;
class PlayTrack;
class cAnmStream;
struct sSound;

constexpr int kAnmChannelCount = 21;
constexpr int kAnmEndTag = 999;

class N_Animation {
public:
    explicit N_Animation(int sortTracks);
    N_Animation(const char* name, int sortTracks); // the symbol node and copies
    virtual ~N_Animation();                        // Clear, then the arrays' buffers
    N_Animation(const N_Animation&) = delete;
    N_Animation& operator=(const N_Animation&) = delete;

    // ---- Life cycle --------------------------------------------------------------------------
    // Reads a node. isRoot non-zero: reads the file at path whole (the file argument is
    // ignored), takes path as the name, reads the play list beside it and the root node. isRoot
    // zero: reads the next node of file. folder prefixes sprite and font files (may be null).
    // A root file already being read further up, or nested too deep, is not read (the node
    // stays as it was).
    void Load(const char* path, cAnmStream* file, int isRoot, const char* folder);
    // Empty: sounds stopped and released, font and sprite released, mask, symbol, tracks,
    // keys, children and copies deleted, texts and quad freed, transforms identity, text index
    // -1, no parent.
    void Clear();
    // Every field at its default, a new zeroed quad; the sort-tracks value stays.
    void SetDefaults();

    // ---- Tree --------------------------------------------------------------------------------
    // The first node below this one named name (case-sensitive): the direct children first,
    // then each child's subtree in order. Null for a null or empty name; this node, its copies
    // and its symbol are not searched.
    N_Animation* FindNode(const char* name);
    void SetFlagTree(int flag); // visible := flag here and in every child, recursively
    void Show();                // visible := 1 here only
    gArray<N_Key*>* GetChannel(int number); // channels 1 to 21; null otherwise

    // ---- Resources ---------------------------------------------------------------------------
    // folder (when given) becomes the resource folder; file (when given) the sprite file, the
    // sprite is released, the mask deleted and the sprite loaded (LoadSprite(0)).
    void SetSprite(const char* file, const char* folder);
    // Without a sprite, with sprite file and resource folder: loads folder + file when it or
    // its ".xml" description exists; a ".anm2" path is loaded into this node itself (its
    // parent kept). A sprite: frames above 1 cut over 1000 ms, the first keys of channels 3
    // and 4 take its size, the mask beside it loaded. Recursive: then the copies, the children.
    void LoadSprite(int recursive);
    void SetFont(const char* file, const char* folder); // as SetSprite, for the font file
    // Without a font, with font file and resource folder: fontLoad(folder + file) when that file
    // exists. Recursive: then the copies, the children.
    void LoadFont(int recursive);
    // Sprite released, mask deleted, font released, sounds stopped and released. Recursive:
    // then the copies, the children.
    void ReleaseResources(int recursive);

    // ---- Play tracks -------------------------------------------------------------------------
    void SortTracks(); // by start: repeated selection of a running minimum (a negative one yields)
    // The current track becomes the first of that name (case-sensitive); its index, or -1
    // (also stored) for no such track or a null name. The second argument is not used.
    int SelectTrack(const char* name, int unused = 0);
    uint8_t HasTrack(const char* name); // the current track stays
    float GetTrackStart();              // the current track's start; 0 without one
    float GetTrackEnd();                // the current track's end; CalcDuration without one
    // The last key time of channels 1 to the duration-channel count, the children's durations
    // included (copies and the symbol not); stored as the loop period.
    float CalcDuration();

    // ---- Fields (in the order of the data model) -------------------------------------------
    Matrix3f m_world;   // after the last evaluation
    Matrix3f m_inverse; // of the world transform (affine ones only)
    gArray<sSound*> m_sounds; // started by sound keys, not finished
    int m_textIndex = -1;     // in the global text container; -1 none
    float m_frameValue = 0.0f;
    gArray<PlayTrack*> m_tracks;
    int m_currentTrack = -1;
    int m_sortTracks = 0;       // non-zero: a root's play list is sorted after reading
    int m_durationChannels = 13;
    gArray<N_Key*> m_channels[kAnmChannelCount]; // channel n at index n - 1
    int m_copyNameCounter = 0;  // tag 1
    char* m_name = nullptr;     // tag 10; a root first takes its file path
    int m_frameCount = 1;       // tag 2
    char* m_textKey = nullptr;  // tag 11
    int m_textAlignX = 0;       // tag 3
    int m_textAlignY = 0;       // tag 4
    uint8_t m_normalBlend = 1;  // tag 8; 0 additive
    uint8_t m_visible = 1;      // 0 after tag 9
    uint8_t m_clipChildren = 0; // tag 14
    uint8_t m_loop = 0;         // tag 18
    uint8_t m_texelInset = 0;   // tag 19
    uint8_t m_hasSymbol = 0;    // tag 20
    int m_kind = 0;             // tag 5: 0 drawn, 1 sound node, other: neither
    CBaseSprite* m_sprite = nullptr;
    C_MaskDesc* m_mask = nullptr;
    CGraphFont* m_font = nullptr;
    N_Animation* m_symbol = nullptr; // the node "Symbol" read after tag 20
    char* m_fontFile = nullptr;      // tag 13
    int m_copyCount = 0;             // tag 6
    uint8_t m_instantiated = 0;
    float m_loopPeriod = 0.0f;       // tag 7, or CalcDuration
    uint8_t m_absoluteScaleX = 0;    // tag 23
    uint8_t m_absoluteScaleY = 0;    // tag 24
    int m_multiLine = 1;             // tag 15
    float m_textShape = 1.0f;        // tag 16
    uint8_t m_scaledLineHeight = 1;  // tag 27
    float* m_quad = nullptr;         // 8 floats: the corners x, y in drawing order
    float m_pivot[2] = {0.0f, 0.0f};
    float m_position[2] = {0.0f, 0.0f};
    float m_inheritedPosition[2] = {0.0f, 0.0f};
    float m_inheritedRotation = 0.0f;
    float m_rotation = 0.0f;
    float m_spriteTime = 0.0f; // ms
    float m_inheritedScaleX = 1.0f;
    float m_inheritedScaleY = 1.0f;
    float m_inheritedOpacity = 1.0f;
    float m_opacityHandedOn = 1.0f;
    float m_opacity = 1.0f;
    uint32_t m_colour = 0; // ARGB; set by the first evaluation
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_scaleY = 0.0f;
    float m_scaleX = 0.0f;
    float m_lastTime = -1.0f;
    float m_textStart = 0.0f; // tag 21
    float m_charDelay = 0.0f; // tag 22
    char* m_spriteFile = nullptr;   // tag 12
    char* m_folder = nullptr;       // resource folder prefixed to sprite and font files
    char16_t* m_ownText = nullptr;  // drawn instead of the container text when present
    gArray<N_Animation*> m_children; // file order
    gArray<N_Animation*> m_copies;
    N_Animation* m_parent = nullptr; // of a child or the symbol; copies have none

private:
    void ReadNode(const char* path, cAnmStream* file);
    void ReadRecord(int tag, int length, const char* path, cAnmStream* file);
    void ReadEndRecord(const char* path, cAnmStream* file);
    N_Animation* ReadChild(const char* name, const char* path, cAnmStream* file);
    void ReadPlayList(const char* path);
    void LoadOwnSprite();
    void LoadOwnFont();
    void ReleaseOwnResources();
};
