// Map::cObject: the base of everything that stands on a level's map (buildings, obstacles,
// creatures, effects, icons, the fog and the background). It holds position and draw layer, a
// bound box for clicks, up to three support points, an obstacle rectangle, a fog area, 21
// animation slots with drawing offsets, a flag word, the object's identity and the removal fade
// started by remove-block names. The map (cMap.h) owns, sorts, updates and draws the objects.
//
// Files: cObject.cpp (life, identity, small operations), cObject_load.cpp (level keys),
// cObject_play.cpp (animation, highlight, events, removal), cObject_draw.cpp (drawing).
// Game-loop thread only.
#pragma once

#include "core/anim/cAnimationPlayer.h"
#include "core/util/cPeriodicTimer.h"
#include "core/util/cTimer.h"
#include "engine/base/gColor.h"
#include "engine/base/gFixedString.h"
#include "engine/base/gPoint.h"
#include "engine/graphics/sRenderState.h"
#include "game/map/operationAnswers.h"
#include "game/map/sDrawContext.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Core {
class cBinaryStream;
}
namespace Game {
class cEventRegistry;
}

namespace Map {

// Bits of cObject::flags (the other bits are not used).
enum : uint32_t {
    OBJECT_REMOVED = 0x1,     // leaves the map (with its children) at the map's next update
    OBJECT_HIDDEN = 0x2,      // not drawn, never hit, sorted after every visible object
    OBJECT_OBSTACLE = 0x4,    // the obstacle rectangle is marked in the path grid
    OBJECT_FOG_AREA = 0x8,    // the fog area has not been opened yet
    OBJECT_CLICKABLE = 0x10,  // the map's click lookup considers the object
    OBJECT_HOVERED = 0x20,    // the mouse is over the object
    OBJECT_HIGHLIGHTED = 0x40, // the highlight pulse runs
    OBJECT_HEAP_OWNED = 0x200, // deleting frees the memory
    OBJECT_ARENA_OWNED = 0x400, // deleting only destroys (the level arena owns the memory)
};

constexpr int kObjectAnimSlots = 21;
constexpr int kObjectSupports = 3;
constexpr int kRemoveFadeMs = 1000;

// Overlay colour of an object that is not highlighted: alpha 50, red 30, green 30, blue 16.
constexpr uint32_t kObjectOverlayColor = 0x321E1E10u;

// Where DrawFrame puts a frame: the screen point, the alpha and the scales.
struct sFramePlacement {
    gPoint point;
    int32_t alpha = 255;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

class cObject : public Game::cObserver {
public:
    cObject();
    // Copies what a clone keeps (see cObject.cpp); the copy is heap-owned, has no id, parent or
    // name, and plays slot 0 from its start.
    cObject(const cObject& other);
    cObject& operator=(const cObject&) = delete;

    // ---- Virtual operations, in slot order ----------------------------------------------------
    // GameEvent::ObjectCompleted, GameEvent::ObjectGathered and GameEvent::DrivenAway naming a
    // remove-block name start the 1000 ms removal fade.
    void OnEvent(const Game::cEvent& event) override;
    virtual bool Load(Core::cBinaryStream& stream); // not invoked
    // The level keys (cObject_load.cpp), then LoadAnimationsFromIni; false for a null or empty
    // file or section.
    virtual bool LoadFromIni(const char* file, const char* section);
    virtual bool CanCancelByClick(); // true
    virtual cObject* Clone();        // a heap copy
    virtual void SetHidden(bool hidden);
    virtual void OnBecameReachable(); // posts GameEvent::ObjectReachableAgain (objectId, nameId)
    virtual void SetFogAreaRadius(int radius);
    virtual void SetFogAreaRadius2(int radius);
    // Opens the fog area (0, 0), posts GameEvent::ObjectRemoved (objectId, nameId), sets removed.
    virtual void Remove();
    virtual void SetPositionInt(gPoint point); // as floats through SetPosition
    virtual void SetPosition(gPointF point);
    virtual float GetHeightOffsetAt(gPoint point); // 0
    virtual OperationStatus GetOperationStatus();  // Busy: nothing to do
    virtual const char16_t* GetDisplayName();      // null
    virtual const char* GetNameKey();              // null
    virtual int GetCursor();                       // 0
    virtual bool UpdateAfterLevelEnd(int dt);      // UpdateAnimation's answer
    // Advances the current slot's player and the highlight pulse; whether the player fired.
    virtual bool UpdateAnimation(int dt);
    // Advances the removal fade (Remove at its end); the removed bit.
    virtual bool Update(int dt);
    virtual void Draw(const sDrawContext* context); // the current slot through DrawFrame
    // Resolves parentTag through the map; subscribes 108, 27 and 83 when a remove-block name is
    // set.
    virtual void OnLevelLoaded();
    virtual void SetActive(bool active); // not invoked
    virtual bool OnClick(bool byPlayer); // false
    virtual bool OnChildClick(int childId, int childSubTypeId, bool byPlayer); // false
    virtual void RequestWorkers();
    virtual void CancelOperation();
    // Sets or clears highlighted; on, the pulse restarts: three runs of 1000 ms 0 -> 1 -> 0.
    virtual void SetHighlight(bool on);
    virtual const char* GetHintChildName(); // "hint"
    // Classes subscribe themselves to the event types they handle; the base to none.
    virtual void RegisterInLists(Game::cEventRegistry* registry);
    virtual void UnusedSlot();        // not invoked
    virtual void EditSupportPoint();  // not invoked
    virtual void Save(Core::cBinaryStream& stream); // not invoked
    virtual void SaveToIni(const char* file);       // not invoked
    virtual void GetChildScriptIni(char* out, int size); // empty text; not invoked
    virtual void SetBoundSize(gPoint halfSize);     // not invoked
    virtual bool LoadAnimations(Core::cBinaryStream& stream); // not invoked
    // anim<i> (registry names; empty or "null" skipped, unknown names change nothing) and
    // animDelta<i>x/y for slots 0..20, then SetAnimation(currentAnimation, false).
    virtual bool LoadAnimationsFromIni(const char* file, const char* section);
    virtual void SaveAnimations(Core::cBinaryStream& stream);                  // not invoked
    virtual void SaveAnimationsToIni(const char* file, const char* section);  // not invoked
    // currentAnim = slot; its player restarts at 0 or, with randomPhase, at a phase drawn from
    // the silent random stream.
    virtual void SetAnimation(int slot, bool randomPhase);
    virtual void SetFlipX(bool flip);
    virtual void GetFrameInfo(); // not invoked
    // Bound box, support points, id and fog area by debugDraw and the debug switches.
    virtual void DrawDebug(const sDrawContext* context);
    virtual ~cObject();
    virtual bool OnMouseOver(gPoint point); // true
    virtual void OnMouseOut(gPoint point);
    virtual void OnMouseMove(gPoint point);
    virtual bool IsHighlighted(); // hovered or highlighted
    // At volume 1 panned for the truncated x (unpanned when x does not fit an int).
    virtual void PlaySound(const char* name);

    // ---- Non-virtual operations ---------------------------------------------------------------
    // (int)x + offset i, (int)y + offset i; indexes outside 0..2 use a zero offset.
    gPoint GetSupportPoint(int i) const;
    gPoint GetSupportOffset(int i) const;        // zero outside 0..2
    void SetSupportOffset(int i, gPoint offset); // ignored outside 0..2
    void SetName(const char* text);    // name and nameId (0 for an empty name)
    void SetSubType(const char* text); // nothing for an empty text
    // Slot becomes a copy of the record's template player; nothing for null or a bad slot.
    void SetAnimationSlot(int slot, const Core::cAnimationPlayer* record);
    // False when hidden; else strictly inside the bound box around the rounded centre.
    bool HitTest(gPoint point) const;
    // Sets or clears isObstacle and marks or clears the rectangle through the map.
    void SetObstacle(bool on);
    // With isFogArea set: posts GameEvent::FogAreaOpens (point, radii, a, b, param4 1) when a
    // registry exists and clears the bit. Whether the bit was set.
    bool OpenFogArea(int a, int b);
    // The first map object (draw order) with this object as parent and the sub-type id; null
    // without an id.
    cObject* FindChild(int childSubTypeId) const;
    cObject* FindChildByName(const char* text) const; // null for an empty text
    // Every visible child but sub-type "upgradeLevel" gets SetHidden(true).
    void HideChildren();
    // Hovered: OnMouseMove; otherwise hovered becomes OnMouseOver's answer.
    void UpdateHover(gPoint point);
    // Draws the player's frame at the object's screen point plus the scaled offset, with the
    // fade's alpha, then the overlay pass while highlighted.
    void DrawFrame(const sDrawContext* context, Core::cAnimationPlayer* player, int offsetX,
                   int offsetY);
    // The point, alpha and scales DrawFrame uses.
    sFramePlacement GetFramePlacement(const sDrawContext& context, int offsetX, int offsetY) const;

    bool HasFlag(uint32_t bit) const { return (flags & bit) != 0; }
    void SetFlag(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    bool IsRemoved() const { return HasFlag(OBJECT_REMOVED); }
    bool IsHidden() const { return HasFlag(OBJECT_HIDDEN); }
    // The player of the current slot (a shared idle player above slot 20).
    Core::cAnimationPlayer& CurrentPlayer();

    // ---- Data, in order -----------------------------------------------------------------------
    bool fading = false;
    Core::cTimer fadeTimer;
    gFixedString<32> removeBlockName;
    gFixedString<32> removeBlockName2;
    float x = 0.0f;
    float y = 0.0f;
    int32_t boundX = 0;
    int32_t boundY = 0;
    int32_t boundXS = 0;
    int32_t boundYS = 0;
    int32_t supportsAmount = 1;
    gPoint supports[kObjectSupports];
    int32_t obstacleX = 0;
    int32_t obstacleY = 0;
    int32_t obstacleXS = 0;
    int32_t obstacleYS = 0;
    int32_t obstacleLayer = 0;
    int32_t fogAreaDeltaX = 0;
    int32_t fogAreaDeltaY = 0;
    uint16_t fogAreaRadius = 0;
    uint16_t fogAreaRadius2 = 0;
    int32_t layer = 0;
    gColor overlayColor{kObjectOverlayColor};
    sRenderState drawState;
    int32_t debugDraw = 0; // 1 bound box, 2 support points, 4 id
    uint32_t flags = OBJECT_HEAP_OWNED | OBJECT_ARENA_OWNED;
    Core::cAnimationPlayer anims[kObjectAnimSlots];
    gPoint animDeltas[kObjectAnimSlots];
    int32_t currentAnim = 0;
    float objectScale = 1.0f;
    bool isFlipX = false;
    Core::cPeriodicTimer highlightPulse;
    int32_t id = -1;
    int32_t parentId = -1;
    int32_t nameId = 0;
    int32_t parentTag = 0;
    int32_t typeId = 0;
    int32_t subTypeId = 0;
    gFixedString<100> childsKey;
    gFixedString<52> name;
    gFixedString<52> type;
    gFixedString<52> subType;
};

// The engine's default draw state (normal alpha blending), copied into every object.
sRenderState mapDefaultDrawState();

// Nothing when either is null; the target takes the source's isFogArea bit, fog delta and both
// radii (through its SetFogAreaRadius and SetFogAreaRadius2).
void mapCopyFogArea(const cObject* source, cObject* target);

// Deletes by the ownership bits: heap-owned destroys and frees, only arena-owned destroys, neither
// does nothing.
void mapDeleteObject(cObject* object);

// The name id of a text as the objects keep it (0 for a null or empty text).
int32_t mapNameId(const char* text);

} // namespace Map
