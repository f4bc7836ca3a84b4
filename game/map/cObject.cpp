// The map object base: construction and copying, identity, ownership and the small operations.
#include "game/map/cObject.h"

#include "core/anim/sndSettings.h"
#include "core/util/strHash.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"

#include <cmath>
#include <cstdint>

namespace Map {

sRenderState mapDefaultDrawState()
{
    // Texture colour and alpha modulated by the vertex colour, normal alpha blending.
    return sRenderState(4, 4, 1, GR_BLEND_ALPHA);
}

// The hash keeps its 32 bits when stored as signed: 0x80000001 becomes -2147483647 and casts back
// to the same value, which comparisons such as those in cMap::LinkObjects rely on.
int32_t mapNameId(const char* text)
{
    return static_cast<int32_t>(strHashSafe(text));
}

cObject::cObject() : drawState(mapDefaultDrawState()) {}

// What is missing from this list starts at its default: besides the id, parent and name, that is
// the parent tag, the type text (though typeId is copied), the removal fade and the highlight
// pulse. A new field that clones should keep must be added here by hand.
cObject::cObject(const cObject& other)
    : Game::cObserver(), removeBlockName(other.removeBlockName),
      removeBlockName2(other.removeBlockName2), x(other.x), y(other.y), boundX(other.boundX),
      boundY(other.boundY), boundXS(other.boundXS), boundYS(other.boundYS),
      supportsAmount(other.supportsAmount), obstacleX(other.obstacleX),
      obstacleY(other.obstacleY), obstacleXS(other.obstacleXS), obstacleYS(other.obstacleYS),
      obstacleLayer(other.obstacleLayer), fogAreaDeltaX(other.fogAreaDeltaX),
      fogAreaDeltaY(other.fogAreaDeltaY), fogAreaRadius(other.fogAreaRadius),
      fogAreaRadius2(other.fogAreaRadius2), layer(other.layer), overlayColor(other.overlayColor),
      drawState(other.drawState), debugDraw(other.debugDraw), objectScale(other.objectScale),
      isFlipX(other.isFlipX), typeId(other.typeId), subTypeId(other.subTypeId),
      childsKey(other.childsKey), subType(other.subType)
{
    for (int i = 0; i < kObjectSupports; ++i)
        supports[i] = other.supports[i];
    // Removed, hovered and highlighted start clear. A copy is made on the heap (Clone), so it is
    // always heap-owned, whatever memory the original came from.
    flags = (other.flags & (OBJECT_HIDDEN | OBJECT_OBSTACLE | OBJECT_FOG_AREA | OBJECT_CLICKABLE |
                            OBJECT_ARENA_OWNED)) |
            OBJECT_HEAP_OWNED;
    for (int i = 0; i < kObjectAnimSlots; ++i) {
        anims[i] = other.anims[i];
        animDeltas[i] = other.animDeltas[i];
    }
    currentAnim = 0;
    anims[0].Start(0);
}

cObject::~cObject() = default;

// ---- Simple slots ------------------------------------------------------------------------------

bool cObject::Load(Core::cBinaryStream&) { return false; }
bool cObject::CanCancelByClick() { return true; }
cObject* cObject::Clone() { return new cObject(*this); }
void cObject::SetHidden(bool hidden) { SetFlag(OBJECT_HIDDEN, hidden); }

void cObject::OnBecameReachable()
{
    gamePostEvent(GameEvent::ObjectReachableAgain, [this](Game::cEvent& e) {
        e.objectId = id;
        e.nameId = nameId;
    });
}

// The radius is cut to 16 bits: 65536 becomes 0 and 70000 becomes 4464. An object with radius 0 is
// left out of the fog area count in cMap::LoadStep.
void cObject::SetFogAreaRadius(int radius) { fogAreaRadius = static_cast<uint16_t>(radius); }
void cObject::SetFogAreaRadius2(int radius) { fogAreaRadius2 = static_cast<uint16_t>(radius); }

// Only marks the object: it stays in the map's draw order until PurgeRemoved. A second call before
// that posts ObjectRemoved again, while the fog area, once opened, is not opened twice.
void cObject::Remove()
{
    OpenFogArea(0, 0);
    gamePostEvent(GameEvent::ObjectRemoved, [this](Game::cEvent& e) {
        e.objectId = id;
        e.nameId = nameId;
    });
    SetFlag(OBJECT_REMOVED, true);
}

void cObject::SetPositionInt(gPoint point)
{
    // Goes through the virtual SetPosition, so a class that overrides that one also handles
    // integer positions.
    SetPosition(gPointF{static_cast<float>(point.x), static_cast<float>(point.y)});
}

void cObject::SetPosition(gPointF point)
{
    x = point.x;
    y = point.y;
}

float cObject::GetHeightOffsetAt(gPoint) { return 0.0f; }
OperationStatus cObject::GetOperationStatus()
{
    return OperationStatus::Busy;
}
const char16_t* cObject::GetDisplayName() { return nullptr; }
const char* cObject::GetNameKey() { return nullptr; }
int cObject::GetCursor() { return 0; }
// Only the animation goes on after the level's end; the removal fade belongs to Update, which is
// not called from here.
bool cObject::UpdateAfterLevelEnd(int dt) { return UpdateAnimation(dt); }
void cObject::SetActive(bool) {}
bool cObject::OnClick(bool) { return false; }
bool cObject::OnChildClick(int, int, bool) { return false; }
void cObject::RequestWorkers() {}
void cObject::CancelOperation() {}
const char* cObject::GetHintChildName() { return "hint"; }
void cObject::RegisterInLists(Game::cEventRegistry*) {}
void cObject::UnusedSlot() {}
void cObject::EditSupportPoint() {}
void cObject::Save(Core::cBinaryStream&) {}
void cObject::SaveToIni(const char*) {}

void cObject::GetChildScriptIni(char* out, int size)
{
    // Writes the terminator only when the buffer has room for at least that one character.
    if (out && size > 0)
        out[0] = 0;
}

void cObject::SetBoundSize(gPoint halfSize)
{
    // These are half sizes: a value of 20 reaches 20 to either side of the box's centre in
    // HitTest.
    boundXS = halfSize.x;
    boundYS = halfSize.y;
}

bool cObject::LoadAnimations(Core::cBinaryStream&) { return false; }
void cObject::SaveAnimations(Core::cBinaryStream&) {}
void cObject::SaveAnimationsToIni(const char*, const char*) {}
void cObject::SetFlipX(bool flip) { isFlipX = flip; }
void cObject::GetFrameInfo() {}
bool cObject::OnMouseOver(gPoint) { return true; }
void cObject::OnMouseOut(gPoint) {}
void cObject::OnMouseMove(gPoint) {}
// HasFlag is true when at least one bit of the mask is set, so either state is enough.
bool cObject::IsHighlighted() { return HasFlag(OBJECT_HOVERED | OBJECT_HIGHLIGHTED); }

void cObject::PlaySound(const char* soundName)
{
    if (!soundName || !*soundName)
        return;
    // A position that does not fit an int plays unpanned.
    const bool fits = std::isfinite(x) && x > -2147483648.0f && x < 2147483648.0f;
    // Converting a NaN or an out-of-range float to int is undefined, hence the test first. The
    // upper limit is 2^31 itself, because 2147483647 has no exact float.
    sndPlayPanned(soundName, fits ? static_cast<int32_t>(x) : SND_NO_PAN, 1.0f);
}

// ---- Identity and geometry ---------------------------------------------------------------------

gPoint cObject::GetSupportPoint(int i) const
{
    const gPoint offset = GetSupportOffset(i);
    // The position is truncated toward zero before the offset is added: x 10.7 with offset -3
    // gives 7.
    return gPoint{static_cast<int>(x) + offset.x, static_cast<int>(y) + offset.y};
}

gPoint cObject::GetSupportOffset(int i) const
{
    return i >= 0 && i < kObjectSupports ? supports[i] : gPoint{};
}

void cObject::SetSupportOffset(int i, gPoint offset)
{
    if (i >= 0 && i < kObjectSupports)
        supports[i] = offset;
}

void cObject::SetName(const char* text)
{
    name.Set(text);
    // Hashes the stored text rather than the argument, so nameId matches the name as the
    // fixed-size string holds it.
    nameId = mapNameId(name.c_str());
}

void cObject::SetSubType(const char* text)
{
    // An empty text keeps the old sub-type and its id, so a caller cannot clear them this way.
    if (!text || !*text)
        return;
    subType.Set(text);
    subTypeId = mapNameId(subType.c_str());
}

void cObject::SetAnimationSlot(int slot, const Core::cAnimationPlayer* record)
{
    if (!record || slot < 0 || slot >= kObjectAnimSlots)
        return;
    // The slot gets its own copy, so playing it does not advance the record.
    anims[slot] = *record;
}

bool cObject::HitTest(gPoint point) const
{
    if (IsHidden())
        return false;
    // The centre is rounded, not truncated, and the edges do not count. With x 100.4, boundX 5 and
    // boundXS 10 the centre is 105 and the points 96 to 114 hit. A half size of 0 gives a box that
    // nothing can hit.
    const long cx = std::lrintf(x + static_cast<float>(boundX));
    const long cy = std::lrintf(y + static_cast<float>(boundY));
    return cx - boundXS < point.x && point.x < cx + boundXS && cy - boundYS < point.y &&
           point.y < cy + boundYS;
}

void cObject::SetObstacle(bool on)
{
    // The flag is set even without a map; cMap::Sort later marks the objects that carry it.
    SetFlag(OBJECT_OBSTACLE, on);
    if (gMap)
        gMap->MarkObstacle(id, on);
}

// Without an event registry nothing is posted and the bit stays set, so the area can still be
// opened later; the answer is true all the same. Once the bit is cleared, further calls post
// nothing and return false.
bool cObject::OpenFogArea(int a, int b)
{
    const bool wasSet = HasFlag(OBJECT_FOG_AREA);
    if (wasSet && gEventRegistry) {
        gamePostEvent(GameEvent::FogAreaOpens, [&](Game::cEvent& e) {
            e.objectId = id;
            // The centre is the truncated position plus the delta: x 200.6 with delta -20 gives
            // 180.
            e.x = static_cast<int32_t>(x) + fogAreaDeltaX;
            e.y = static_cast<int32_t>(y) + fogAreaDeltaY;
            e.param0 = fogAreaRadius;
            e.param1 = fogAreaRadius2;
            e.param2 = a;
            e.param3 = b;
            e.param4 = 1;
        });
        SetFlag(OBJECT_FOG_AREA, false);
    }
    return wasSet;
}

cObject* cObject::FindChild(int childSubTypeId) const
{
    // Objects without a parent have parentId -1, so searching with id -1 would take them for
    // children.
    if (id == -1 || !gMap)
        return nullptr;
    // Hidden objects are found too, and so are removed ones until the map purges them.
    for (cObject* object : gMap->drawOrder)
        if (object->parentId == id && object->subTypeId == childSubTypeId)
            return object;
    return nullptr;
}

cObject* cObject::FindChildByName(const char* text) const
{
    // An empty text has name id 0, which would match children whose sub-type was not set.
    if (!text || !*text)
        return nullptr;
    return FindChild(mapNameId(text));
}

void cObject::HideChildren()
{
    if (id == -1 || !gMap)
        return;
    // Hashed once, at the first call that gets this far, and shared by all objects.
    static const int32_t upgradeLevelId = mapNameId("upgradeLevel");
    // Looks at direct children only; a grandchild keeps its state unless the child's own SetHidden
    // passes the change on.
    for (int i = 0; i < gMap->Count(); ++i) {
        cObject* object = gMap->At(i);
        if (object->parentId == id && !object->IsHidden() && object->subTypeId != upgradeLevelId)
            object->SetHidden(true);
    }
}

void cObject::UpdateHover(gPoint point)
{
    if (HasFlag(OBJECT_HOVERED))
        OnMouseMove(point);
    else
        SetFlag(OBJECT_HOVERED, OnMouseOver(point));
}

Core::cAnimationPlayer& cObject::CurrentPlayer()
{
    // The idle player is returned by reference and shared, so a change made through it shows in
    // each object whose slot is out of range.
    static Core::cAnimationPlayer idlePlayer;
    if (currentAnim < 0 || currentAnim >= kObjectAnimSlots)
        return idlePlayer;
    return anims[currentAnim];
}

// ---- Free functions ----------------------------------------------------------------------------

void mapCopyFogArea(const cObject* source, cObject* target)
{
    if (!source || !target)
        return;
    // The bit is copied both ways: a source whose area is already open clears it on the target.
    target->SetFlag(OBJECT_FOG_AREA, source->HasFlag(OBJECT_FOG_AREA));
    target->fogAreaDeltaX = source->fogAreaDeltaX;
    target->fogAreaDeltaY = source->fogAreaDeltaY;
    target->SetFogAreaRadius(source->fogAreaRadius);
    target->SetFogAreaRadius2(source->fogAreaRadius2);
}

void mapDeleteObject(cObject* object)
{
    if (!object)
        return;
    // The heap bit must be tested first: new objects start with both bits, and clones can carry
    // both as well. With the arena test first, such an object would be destroyed but its memory
    // not freed.
    if (object->HasFlag(OBJECT_HEAP_OWNED))
        delete object;
    else if (object->HasFlag(OBJECT_ARENA_OWNED))
        object->~cObject();
}

} // namespace Map
