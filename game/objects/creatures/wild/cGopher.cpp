// The gopher: popping out, waiting, knocked back and the turn passed on.
#include "game/objects/creatures/wild/cGopher.h"

#include "core/util/Random.h"
#include "core/util/cBinaryStream.h"
#include "core/util/valueLimits.h"
#include "engine/base/gArray.h"
#include "engine/config/iniApi.h"
#include "game/map/cObjectQuery.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"

namespace Map {

// Runs a game of hitting gophers in which the turn moves from one to another. OnLevelLoaded or
// PassOn calls PopOut, a click starts the knocked phase, and the end of that phase in
// UpdateAnimation hides the gopher and calls PassOn. No separate phase is stored: the current
// animation slot tells which phase the timer has ended, so slot and timer must be set together, as
// StartPhase does.
cGopher::cGopher()
{
    phaseTimer.Stop();
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cGopher::Load(Core::cBinaryStream& stream)
{
    const bool loaded = cObject::Load(stream);
    // The three values are read in the order in which Save writes them, flip, scale, active; a
    // change to one method needs the same change in the other.
    SetFlipX(stream.ReadInt() != 0);
    objectScale = stream.ReadFloat();
    if (objectScale == 0.0f)
        objectScale = 1.0f;
    isActive = stream.ReadInt() != 0;
    return loaded;
}

bool cGopher::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    isActive = iniGetInt(file, section, "isActive", 0) != 0;
    objectScale = Core::LimitScale(iniGetFloat(file, section, "scale", 0.0f));
    // A missing key reads as 0, so a gopher without a scale is drawn at full size.
    if (objectScale == 0.0f)
        objectScale = 1.0f;
    SetFlipX(iniGetInt(file, section, "flipX", 0) != 0);
    return true;
}

void cGopher::Save(Core::cBinaryStream& stream)
{
    cObject::Save(stream);
    stream.WriteInt(isFlipX ? 1 : 0);
    stream.WriteFloat(objectScale);
    stream.WriteInt(isActive ? 1 : 0);
}

void cGopher::SaveToIni(const char* file)
{
    cObject::SaveToIni(file);
    // The name serves as the section, so without a file or a name the keys have nowhere to go.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetInt(file, name.c_str(), "flipX", isFlipX ? 1 : 0, false);
    iniSetFloat(file, name.c_str(), "scale", objectScale, false);
    iniSetInt(file, name.c_str(), "isActive", isActive ? 1 : 0, false);
}

void cGopher::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    if (isActive)
        PopOut();
    else
        SetAnimation(GOPHER_SLOT_HOLE, false);
}

void cGopher::PopOut()
{
    isActive = true;
    StartPhase(GOPHER_SLOT_POPPING);
}

void cGopher::PassOn()
{
    gArray<cGopher*> others; // in reverse order of discovery
    cObjectQuery query("gopher", nullptr);
    while (cObject* object = query.Next()) {
        auto* gopher = dynamic_cast<cGopher*>(object);
        // Leaves out the gopher itself, so the turn does not come straight back to it.
        if (gopher && gopher != this)
            others.PushFront(gopher);
    }
    // Returns before the draw, so a lone gopher takes no number from the random stream.
    if (others.Count() == 0)
        return;
    // With A, B and C found in that order the list is C, B, A, and index 0 picks C. Changing the
    // order would change which gopher a given random number selects.
    const int32_t index = Random::get(others.Count(), false);
    others[index]->PopOut();
}

bool cGopher::UpdateAnimation(int dt)
{
    const bool fired = cObject::UpdateAnimation(dt);
    if (phaseTimer.Update(dt)) {
        if (currentAnim == GOPHER_SLOT_POPPING) {
            // No timer is started for this slot, so the gopher waits outside until it is clicked.
            SetAnimation(GOPHER_SLOT_OUT, false);
        } else if (currentAnim == GOPHER_SLOT_KNOCKED) {
            SetAnimation(GOPHER_SLOT_HOLE, false);
            PassOn();
        }
    }
    return fired;
}

bool cGopher::Update(int)
{
    return false;
}

bool cGopher::OnClick(bool)
{
    if (!isActive || blocked)
        return false;
    // Replaces the timer of a popping phase still running, so a click counts before the gopher is
    // fully out.
    StartPhase(GOPHER_SLOT_KNOCKED);
    // Cleared at once and not at the end of the phase, so a second click while it is being knocked
    // back does nothing.
    isActive = false;
    return false;
}

bool cGopher::OnMouseOver(gPoint)
{
    return true;
}

bool cGopher::IsHighlighted()
{
    return parentId != -1 && HasFlag(OBJECT_HOVERED | OBJECT_HIGHLIGHTED);
}

void cGopher::Draw(const sDrawContext* context)
{
    creatureDrawCurrent(*this, context);
}

void cGopher::StartPhase(int slot)
{
    SetAnimation(slot, false);
    // The length is taken from the same slot, so the phase ends with one run of its animation.
    obstacleRunTimer(phaseTimer, creatureSlotLength(*this, slot));
}

} // namespace Map
