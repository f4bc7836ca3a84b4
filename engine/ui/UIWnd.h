// UIWnd: the window of the engine, base of every screen and widget.
//
// A window owns its children (removing a child deletes it), has a position and size in
// game-screen pixels, a state (0 ignore, 1 normal, 2 active, 3 press) that picks its state
// sprite and decides focus, twelve sprite slots, a font, a colour, a local clock and an
// optional window effect (an intro or outro transform that also gates input).
//
// Input arrives through the routers of uiApi.h and travels down through each window's focused
// child (every child in layout-edit mode); the first non-zero answer ends the dispatch. Points
// are packed words: x in the low, y in the high 16 bits; keys carry the key message's word.
//
// Files: UIWnd.cpp (life, children, focus, states), UIWndInput.cpp (input operations),
// UIWndDraw.cpp (update, draw, effect), UIWndLayout.cpp (INI keys). Main thread only.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/base/gString.h"
#include "platform/render/rdTypes.h"

#include <cstdint>
#include <vector>

class CBaseSprite;
class CGraphFont;

// States.
enum : int { UI_STATE_IGNORE = 0, UI_STATE_NORMAL = 1, UI_STATE_ACTIVE = 2, UI_STATE_PRESS = 3 };

// Sprite slots: 0-3 the state sprites (ignore, normal, active, press), 4-11 free for widgets.
enum : int { UI_SPRITE_STATES = 4, UI_SPRITE_SLOTS = 12 };

// Flag bits.
enum : uint8_t {
    UI_FLAG_HIDDEN = 0x01,
    UI_FLAG_SELECT_MASK = 0x06, // the font state offset (0..3) shifted left by one
    UI_FLAG_EDIT_SELECTED = 0x08,
};

// Outline colours: a window selected for editing, any other window.
constexpr uint32_t kUIBoundsSelected = 0xFFFFFFFFu;
constexpr uint32_t kUIBoundsNormal = 0xFFFF00FFu;

// The window effect, made by LoadFromIni from the section the `effect` key names.
struct UIWndEffect {
    uint8_t type = 0;   // 0: no movement and all input swallowed; bit 0 hold; above 3 eased
    int32_t period = 0; // ms
    int32_t start = 0;  // local time at which it starts
    int16_t x = 0;      // target point of the window's centre
    int16_t y = 0;
    float rotate = 0.0f; // full rotation, radians
    float scale = 0.0f;  // full scale factor, never below 0
};

// The effect's world matrix after elapsed ms for a window centred on (cx, cy): the window is
// turned and scaled about its centre and its centre moved toward the target point. Without
// hold the effect plays from its end state back to the plain window.
sRenderMatrix uiEffectMatrix(const UIWndEffect& effect, int elapsed, int cx, int cy);

class UIWnd {
public:
    UIWnd();
    UIWnd(const UIWnd&) = delete;
    UIWnd& operator=(const UIWnd&) = delete;

    // ---- Virtual operations, in slot order ---------------------------------------------------
    // Releases sprites, deletes the children (first one first), releases the font, deletes the
    // effect, leaves the modal list and clears uiRootWnd when it points here.
    virtual ~UIWnd();
    virtual void Load(const char* file, const char* section); // LoadFromIni(.., false)
    // Reads the window keys of the section (reload: position, size and effect stay).
    virtual void LoadFromIni(const char* file, const char* section, bool reload);
    virtual int OnPress(int code, int point);        // focused child (every child in edit mode)
    virtual int OnRelease(int code, int point);      // focused child (edit mode: last to first)
    virtual int OnChar(int character, int lParam);   // focused child
    virtual int MoveBy(int dx, int dy);              // children first, then itself; 0
    virtual int OnMouseMove(int buttons, int point); // focused child; always 0
    virtual int Trigger(int a, int b, int c);        // focused child; widgets start actions
    virtual int OnCommand(UIWnd* sender);            // passed to the parent; 0 without one
    virtual int OnNotify(UIWnd* sender, int code);   // passed to the parent; 0 without one
    virtual void OnFocusChanged();                   // every child's, in order
    virtual void Reload(int argument);     // LoadFromIni(.., true) when loaded; children last first
    virtual int Update(int ms);            // clock, then children last to first; 1 stops early
    virtual int Draw();                    // effect, outline, children last to first; 1 stops
    virtual UIWnd* AddChild(UIWnd* child); // appends, focuses, shares the font; null: null
    virtual void RemoveChild(UIWnd* child);     // unlinks and deletes a child that was found
    virtual void Restart();                     // focused child's Restart
    virtual bool HitTest(int px, int py);       // inside x..x+|xs|, y..y+|ys|; false when hidden
    virtual void SetValue(float value);         // nothing
    virtual float GetValue();                   // 0
    virtual void SetState(int state);           // drops the parent's focus on 0, state sound
    virtual void Reserved(int argument);        // nothing, in every class
    virtual void SetText(const char16_t* text); // a copy of at most 65535 characters
    virtual void SetTextUtf8(const char* text); // converted; nothing for null
    virtual gPoint GetPos();                    // (x, y)
    virtual void SetPos(int x, int y);          // children follow by the same delta
    virtual int OnWheel(float notches, int raw, int point); // as OnRelease
    virtual const char* GetTypeName(); // "not specified"; widgets: their type name

    // ---- Children ----------------------------------------------------------------------------
    // Entry i; at or past the last entry the array first grows to i + 10 null entries; a
    // negative i gives a shared dummy entry (null).
    UIWnd*& ChildAt(int i);
    int GetChildCount() const;          // entries before the first null
    UIWnd* FindChild(const char* name); // first direct child of that name, ASCII case ignored
    UIWnd* GetFocusedChild();           // null without focus
    UIWnd* GetParent() const { return m_parent; }

    // ---- Focus and states --------------------------------------------------------------------
    // Focuses the first child in state 1 from index on, stepping by direction (0: toward the
    // index from the current focus); wraps around; none found leaves no focus.
    void SetFocus(int index, int direction);
    // Focuses the first child (state not 0) under the point; a pressed focused child that the
    // point left goes back to active without a sound.
    void TrackMouse(int point);
    void PlayStateSound(int oldState, int newState); // 1->2 and 2->3 play the state sounds
    int GetState() const { return m_state; }
    int GetFocus() const { return m_focus; }

    // ---- Names, texts, colours ---------------------------------------------------------------
    void SetName(const char* name); // first 23 characters; null changes nothing
    const char* GetName() const { return m_name; }
    void SetIniName(const char* file);
    const char* GetIniName() const { return m_iniFile.c_str(); }
    const char* GetIniSection() const { return m_iniSection.c_str(); }
    const char16_t* GetText() const { return m_text.c_str(); }
    // Formats printf-style; a result longer than 255 bytes is cut at a whole character.
    void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3))); // 255 bytes
    void GetTextUtf8(char* buffer, int size); // cut to fit, always terminated
    void SetAlpha(int alpha);                 // this window and every descendant
    void SetColor(uint32_t argb);             // this window and every descendant
    uint32_t GetColor() const { return m_color; }
    bool IsHidden() const { return (m_flags & UI_FLAG_HIDDEN) != 0; }
    void SetHidden(bool hidden);
    int GetSelect() const { return (m_flags & UI_FLAG_SELECT_MASK) >> 1; }

    // ---- Modal list --------------------------------------------------------------------------
    void AddModal();
    void RemoveModal();

    // ---- Window effect (for widgets that draw on their own) ----------------------------------
    // Input is swallowed (operations answer 1) while the gate is closed: an effect of type 0,
    // or one that has run out without hold.
    bool IsEffectGateClosed() const;
    // The common start of a widget's input handler: 0 when hidden, 1 while the gate is closed,
    // -1 to go on.
    int InputGate() const;
    bool IsEffectActive() const; // type not 0, and within its period or held
    int GetEffectElapsed() const;
    // Pushes the matrix stack and sets the effect's transform while the effect is active;
    // true when pushed (then PopEffectTransform(true) restores it).
    bool PushEffectTransform();
    void PopEffectTransform(bool pushed);
    void DrawBounds(); // the outline when uiShowBounds is set

    // ---- Fields, in declaration order --------------------------------------------------------
    gWString m_text;
    gString m_iniFile;
    gString m_iniSection;
    UIWnd* m_parent = nullptr;

protected:
    std::vector<UIWnd*> m_children; // always ends with at least one null entry

public:
    char m_name[24] = {};
    int8_t m_focus = -1;
    int16_t m_x = 0, m_y = 0;
    int16_t m_iniX = 0, m_iniY = 0;
    int16_t m_xs = 0, m_ys = 0; // may be negative: hit testing uses the magnitude
    int8_t m_state = UI_STATE_NORMAL;
    int8_t m_xalign = 0, m_yalign = 0; // negative left/top, 0 centre, positive right/bottom
    uint8_t m_flip = 0;                // bit i: state sprite i mirrored in x; bit i + 4: in y
    CBaseSprite* m_sprites[UI_SPRITE_SLOTS] = {};
    CGraphFont* m_font = nullptr;
    int32_t m_time = 0; // local clock, ms
    char m_sndNormalActive[16] = {};
    char m_sndActivePress[16] = {};
    uint8_t m_flags = 0;
    uint32_t m_color = 0xFFFFFFFFu;
    UIWndEffect* m_effect = nullptr;

private:
    void LoadStateSprites(const char* file, const char* section);
    void LoadEffect(const char* file, const char* effectSection);
};
