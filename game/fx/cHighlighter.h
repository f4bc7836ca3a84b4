// Map::cHighlighter (type highlighter): an invisible level object. Hovering it highlights the
// object named by target; clicking it points the hint marker at the object named by arrow and
// highlights that one. Level keys: target, arrow (empty when missing).
//
// The target is kept by id and looked up at each hover, so a target that has left the map is
// simply skipped.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

class cHighlighter : public cObject {
public:
    cHighlighter(); // clickable

    // ---- Virtual operations added after those of cObject, in order ---------------------------
    virtual const char* GetTarget();
    virtual void SetTarget(const char* text);
    virtual const char* GetArrow();
    virtual void SetArrow(const char* text);

    bool LoadFromIni(const char* file, const char* section) override; // base keys, target, arrow
    // The base's; with a target name, the id of the map object of that name id (-1 when none).
    void OnLevelLoaded() override;
    bool OnMouseOver(gPoint point) override; // the target highlighted; true
    void OnMouseOut(gPoint point) override;  // the target's highlight cleared
    // With an arrow name and a map: the hint marker points at the arrow object (repeat flag 1)
    // and that object is highlighted. False.
    bool OnClick(bool byPlayer) override;

    gFixedString<100> target;
    gFixedString<100> arrow;
    int32_t targetId = -1; // found at level load

private:
    cObject* FindTarget() const; // null when gone
};

} // namespace Map
