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
class cAnmTextLayout;
class CGraphFont;
class N_Key;
class PlayTrack;
class cAnmStream;
struct sRenderState;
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
    // The sprite part alone (sprite released, mask deleted), and the font part alone. Recursive:
    // then the copies, the children.
    void ReleaseSprites(int recursive);
    void ReleaseFonts(int recursive);

    // ---- Play tracks -------------------------------------------------------------------------
    void SortTracks(); // by start: repeated selection of a running minimum (a negative one yields)
    // The current track becomes the first of that name (case-sensitive); its index, or -1
    // (also stored) for no such track or a null name. The second argument is not used.
    int SelectTrack(const char* name, int unused = 0);
    uint8_t HasTrack(const char* name); // the current track stays
    float GetTrackStart();              // the current track's start; 0 without one
    float GetTrackEnd();                // the current track's end; CalcDuration without one
    int GetTrackIndex() const { return m_currentTrack; }
    int SetTrackIndex(int index); // the index, or -1 (stored) when it is no valid track index
    bool IsTrackIndexValid(int index) const; // 0 <= index < track count
    // The last key time of channels 1 to the duration-channel count, the children's durations
    // included (copies and the symbol not); stored as the loop period.
    float CalcDuration();

    // ---- Evaluation --------------------------------------------------------------------------
    // Evaluates the node at t (seconds; wrapped by the loop period when the node loops and the
    // period is above 0): world and inverse transform, quad, position (the quad's centre),
    // pivot, rotation, scales, size, opacity, colour, frame value and sprite time. A root
    // inherits x, y, opacity, scales and rotation (base transform S x R x T(x, y)); a node with
    // a parent inherits the parent's results instead. addPosition adds x and y to the position
    // channels (also with a parent). A hidden, fully transparent or non-drawing node keeps the
    // base transform. Returns the inverse transform (unchanged when not invertible).
    // Allocates nothing.
    Matrix3f* ComputeState(float t, float x, float y, float opacity, float scaleX, float scaleY,
                           float rotation, int addPosition);
    // ComputeState at t with what a root was last given (a child: its parent's results).
    void Evaluate(float t);
    float EvaluateWidth(float t);  // Evaluate, then the width
    float EvaluateHeight(float t); // Evaluate, then the height
    // The colour channel at t as blue, green, red, alpha bytes (ARGB in memory order): zeros
    // without keys; one key's colour with alpha 0; interpolated by the closing key's mode
    // (alpha 255; a hold keeps the earlier colour).
    void EvalColour(float t, uint8_t out[4]);

    // ---- Text --------------------------------------------------------------------------------
    // The text index becomes -1 and the own text is freed; with a text key the index becomes
    // the key's place in the global text container (added when new).
    void ResolveText();
    // One character through this symbol node at time t: evaluated on its owner's transform at
    // the pen position (x, y); drawn at its own position, scaled by scale and its own scales
    // and turned by its rotation; then its children and (instantiated) copies. scaleXOut and
    // scaleYOut receive its scales when it draws; they keep what they held otherwise.
    void DrawSymbolChar(char16_t character, CGraphFont* font, float x, float y, float opacity,
                        float scale, float rotation, float* scaleXOut, float* scaleYOut, float t);
    // The node's draw state: (4, 4, 1, 0x65) with normal blending, else (2, 4, 1, 0x25) (alpha
    // operation first).
    sRenderState DrawState() const;
    // The colour of the node's text: its colour; with additive blending red, green and blue
    // multiplied by the opacity once more and alpha 255.
    uint32_t TextColour() const;

    // ---- Drawing -----------------------------------------------------------------------------
    // Evaluates and draws the tree at t: the sprite over the quad, the text in the rectangle,
    // the children (clipped to the rectangle with clip children), then the copies of an
    // instantiated node, each a root at (x, y) with opacity 1 and scales 1. A hidden, fully
    // transparent or non-drawing node draws nothing of its subtree.
    void Draw(float t, float x, float y, float opacity, float scaleX, float scaleY, float rotation);

    // ---- Copies, random variation and sound keys ---------------------------------------------
    // A deep copy of this node and its subtree, without parent. This node's copy name counter
    // is raised above counterFloor and numbers the name "Object%d" (nameCopies; else the name
    // is copied). dropCopyCount: the copies carry no copy count.
    N_Animation* Clone(int counterFloor, int dropCopyCount, int nameCopies);
    // Once until ResetInstances: copy-count copies of every node of the tree (named
    // "Object%d") and random values for the keys with an amplitude, drawn from *state (a
    // linear congruential generator advanced in place). Nothing for a null state. Returns state.
    int* Instantiate(int* state);
    // Sounds stopped, varied keys back at their base values, copies deleted, not instantiated;
    // the same for the children.
    void ResetInstances();
    // Appends child (its parent becomes this node) and moves the copy name counters apart.
    void AddChild(N_Animation* child);
    // Sound nodes (kind 1) start the sound of every key of channel 10 in from < time <= to
    // (kind 0 sounds, sndGetSound, not looping) and keep it while it plays; finished sounds are
    // released. The same for the children. Times are not wrapped.
    void UpdateSounds(float from, float to);
    // Stops and releases every playing sound; recursive: the copies, then the children too.
    void StopSounds(int recursive);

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

    cAnmTextLayout* m_textLayout = nullptr; // the last split of the node's text (owned)

private:
    float Channel(int number, float t) const; // anmEvalChannel of channel 1 to 21
    void ComputeDrawnState(float t, float x, float y, int addPosition, const Matrix3f& base);
    const char16_t* Text() const; // the own text, else the container's text; null without
    void DrawSprite();
    void DrawText(float t);
    void DrawSymbolText(const char16_t* text, float t);
    void ForgetTextLayout();
    void InstantiateTree(int* state, int* budget);
    void ReadNode(const char* path, cAnmStream* file);
    void ReadRecord(int tag, int length, const char* path, cAnmStream* file);
    void ReadEndRecord(const char* path, cAnmStream* file);
    N_Animation* ReadChild(const char* name, const char* path, cAnmStream* file);
    void ReadPlayList(const char* path);
    void LoadOwnSprite();
    void LoadOwnFont();
    void ReleaseOwnResources();
};

// Random variation of one channel: every key whose amplitude a is not 0 keeps its value as
// base value and takes value + r x 2a / 32768 - a, r the generator's next draw (0 to 32767);
// anmRestoreKeys gives those keys their base values again.
void anmRandomizeKeys(gArray<N_Key*>* keys, int* state);
void anmRestoreKeys(gArray<N_Key*>* keys);
