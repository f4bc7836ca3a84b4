// Map::cGopher (type "gopher"): whack-a-gopher. An active gopher pops out of its hole (slot 1 for
// its length) and waits outside (slot 2); a click knocks it back (slot 3 for its length), after
// which it hides in its hole (slot 0) and passes the turn to another gopher of the level, drawn
// at random from the game stream. A click on an inactive gopher does nothing. Clickable; the
// click is never queued. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

namespace Map {

enum : int {
    GOPHER_SLOT_HOLE = 0,
    GOPHER_SLOT_POPPING = 1,
    GOPHER_SLOT_OUT = 2,
    GOPHER_SLOT_KNOCKED = 3,
};

class cGopher : public cObject {
public:
    cGopher(); // inactive, the phase timer stopped, clickable

    // ---- Overrides ----------------------------------------------------------------------------
    bool Load(Core::cBinaryStream& stream) override; // the object's, then the three values
    // The object's keys, isActive, scale (0 means 1) and flipX.
    bool LoadFromIni(const char* file, const char* section) override;
    // The object's step; the phase's end turns popping into waiting outside, and knocked into
    // hidden with the turn passed on.
    bool UpdateAnimation(int dt) override;
    bool Update(int dt) override; // nothing; never removed by itself
    void Draw(const sDrawContext* context) override; // mirrored, scaled (creatureDrawCurrent)
    void OnLevelLoaded() override; // the object's; an active gopher pops out, others hide
    bool OnClick(bool byPlayer) override; // an active gopher is knocked back; false
    bool OnMouseOver(gPoint point) override; // true
    bool IsHighlighted() override; // only with a parent: hovered or highlighted
    // The object's, then flipX (int32), scale (float), isActive (int32).
    void Save(Core::cBinaryStream& stream) override;
    void SaveToIni(const char* file) override; // the object's, then the three keys

    // Active, slot 1 from its start for its length.
    void PopOut();
    // Another gopher of the map pops out: the others in reverse draw order, one drawn with
    // Random::get on the game stream; nothing when this is the only one.
    void PassOn();

    // ---- Data, in order -----------------------------------------------------------------------
    bool isActive = false;
    Core::cTimer phaseTimer;
    bool blocked = false; // never set; a blocked gopher would ignore clicks

private:
    void StartPhase(int slot); // the slot from its start for its length
};

} // namespace Map
