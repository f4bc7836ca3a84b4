// Map::cIcon: the base of the small map objects drawn over other objects (progress bars, hint
// markers, upgrade marks). It keeps its drawing point clear of the in-level interface's panels,
// draws its current animation with an optional highlight layer, and reports clicks as game event
// 34 carrying its owner (the parent id). Created hidden and clickable.
#pragma once

#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

class cIcon : public cObject {
public:
    // Colour of the look of an icon whose operation cannot be paid (Refresh): dimmed to half.
    static constexpr uint32_t kDimmedRgb = 0x808080u;

    cIcon(); // hidden and clickable

    // ---- Virtual operations added after those of cObject, in order ---------------------------
    virtual void Show(); // shown = true
    virtual void Hide(); // shown = false
    // The owner's state changed: cannotPay set draws the icon dimmed.
    virtual void Refresh(bool cannotPay);

    void SetPositionInt(gPoint point) override; // the position from an integer point
    bool UpdateAnimation(int dt) override;      // the base step
    bool Update(int dt) override;               // the base's timers; the removed bit
    // The current animation at ClampToScreen of the screen point (see cIcon.cpp).
    void Draw(const sDrawContext* context) override;
    // False while hidden or without an event registry; otherwise posts GameEvent::IconClicked
    // (objectId the icon, objectId2 its parent, typeId its sub-type id, param1 the flag) and
    // answers false.
    bool OnClick(bool byPlayer) override;
    bool IsHighlighted() override; // shown or the highlight flag set

    // The game screen point kept clear of the interface's panels (top band, right edge, left
    // side) for the icon's bound width and height.
    gPoint ClampToScreen(gPoint point) const;

    bool shown = false;
    bool cannotPay = false; // set by Refresh

protected:
    // The current animation at point (alpha and highlight pass as in Draw).
    void DrawAt(const sDrawContext& context, gPoint point);
};

} // namespace Map
