// Icon::cUpgradeTrumpets (type icon, sub-type UpgradeTrumpets): the fanfare over a building that
// has just been upgraded (the building shows its child "UpgradeTrumpets" after
// GameEvent::BuildingUpgraded). It fades in over 300 ms with a trumpet per level, the particle
// effect "UpgradeTrumpets" and an animation, starts fading out 2000 ms after being shown and hides
// itself when the fade-out ends. Starts hidden and not clickable.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/fx/cIcon.h"

#include <cstdint>
#include <memory>

namespace FxManager {
class cSimplePyro;
}

namespace Icon {

constexpr int kTrumpetsFadeMs = 300;
constexpr int kTrumpetsStayMs = 2000;

// The offset of trumpet k of count trumpets; false for a count without a row.
bool upgradeTrumpetOffset(int count, int k, gPoint* out);

class cUpgradeTrumpets : public Map::cIcon {
public:
    cUpgradeTrumpets(); // hidden, not clickable, the effect made (stopped)
    cUpgradeTrumpets(const cUpgradeTrumpets& other); // a copy with its own effect
    ~cUpgradeTrumpets() override;

    cObject* Clone() override;
    // Hiding stops the effect. Showing: a trumpet per level of the building, the fade-in and the
    // stay timer start, the effect starts at the icon, slot 1 restarts.
    void SetHidden(bool hidden) override;
    void SetPositionInt(gPoint point) override; // kept clear of the interface first
    bool UpdateAnimation(int dt) override;      // slot 1 advances (and loops)
    // The fade (its end below alpha 10 hides the icon), the stay timer (its end starts the
    // fade-out and stops the effect), the effect and the base's timers; the removed bit.
    bool Update(int dt) override;
    // The effect; slot 0, a slot-2 mark per trumpet and slot 1, with the fade's alpha.
    void Draw(const Map::sDrawContext* context) override;
    bool OnClick(bool byPlayer) override; // false

    // The fade from one alpha to another over length ms, started.
    void StartFade(float from, float to, int length);

    Core::cTimer fadeTimer;
    float alpha = 0.0f;
    float fadeStart = 0.0f;
    float fadeEnd = 0.0f;
    float fadeSpeed = 0.0f; // alpha units per ms
    Core::cTimer stayTimer;
    int32_t shownOnce = 0; // 1 once the first fade-in ended
    float scale = 1.0f;
    std::unique_ptr<FxManager::cSimplePyro> effect;
    int32_t trumpets = 0;
};

} // namespace Icon
