// Icon::cObjectInfo (type icon, sub-type hint): the hint icon of a subject object. Shown by its
// owner's hover, it waits 200 ms, fades in over 300 ms and draws the shared tooltip panel
// (cHintInfo, handed over by the object factory, not owned) filled with its owner's name, hint,
// costs, gains and progress. The owner is the subject object whose id is the icon's parent id,
// looked up whenever it is needed.
//
// Derived icons (the upgrade hint) fill the same panel through FillHint.
#pragma once

#include "core/util/cTimer.h"
#include "game/fx/cIcon.h"
#include "game/interface/cHintInfo.h"

namespace Map {
class cSubjectObject;
}

namespace Icon {

constexpr int kHintShowDelayMs = 200;
constexpr int kHintHideDelayMs = 100;
constexpr int kHintFadeMs = 300;

class cObjectInfo : public Map::cIcon {
public:
    cObjectInfo(); // hidden, not clickable, both timers stopped
    ~cObjectInfo() override;
    cObjectInfo(const cObjectInfo& other); // keeps the panel; timers and flags as they are

    // ---- Overrides ----------------------------------------------------------------------------
    cObject* Clone() override;
    // True: Hide without delay. False: Show when hidden or while a hide is requested.
    void SetHidden(bool hidden) override;
    bool UpdateAnimation(int dt) override;
    // The delay timer firing starts the fade; a running fade moves the alpha; the end of a
    // fade below alpha 10 hides the icon. Never removed.
    bool Update(int dt) override;
    // Nothing while the show delay runs. FillHint at the clamped screen point with the alpha,
    // then the panel drawn where it was laid out; its height becomes boundYS.
    void Draw(const Map::sDrawContext* context) override;

    // Delay of 200 ms started, a 300 ms fade 0 -> 255 prepared, shown, show pending.
    void Show() override;

    // ---- Added -------------------------------------------------------------------------------
    // Fills the panel for the owner at the point with the alpha; true when it filled nothing
    // or ended on the blocked path.
    virtual bool FillHint(gPoint point, int alpha);

    using Map::cIcon::Hide;
    // The owner's hide: at once after a pending show; else a fade-out (delayed: after 100 ms),
    // or a running fade-in reversed.
    void Hide(bool delayed);
    // The owner: the subject object of the parent id; null without a map, object or subject.
    Map::cSubjectObject* GetOwner() const;

    cHintInfo* panel = nullptr; // the factory's
    Core::cTimer delayTimer;
    Core::cTimer fadeTimer;
    float alpha = 0.0f;
    float startAlpha = 0.0f;
    float endAlpha = 0.0f;
    float speed = 0.0f; // alpha units per ms
    bool hideRequested = false;
    bool showPending = false;

protected:
    // The icon's point, half size (boundXS, boundYS) and alpha with the owner's name and hint.
    sHintFill BeginFill(Map::cSubjectObject& owner, gPoint point, int alpha) const;
    // The fade timer set to length ms from one alpha to another (not started).
    void PrepareFade(float from, float to, int length);
    // The blocked path: the panel reset and laid out with the blocked key in its not-allowed
    // state. Whether it applied.
    bool FillBlocked(Map::cSubjectObject& owner, gPoint point, int alpha);
};

} // namespace Icon
